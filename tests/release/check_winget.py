#!/usr/bin/env python3
"""Checks the winget manifests of a release against the rules of the
manifest schema 1.6 that winget and its community repository enforce, and
against the release itself.

    check_winget.py <winget folder> <setup.exe> <version> <download address>
        <product code> <publisher>

Prints one line per fault and exits 1 when there is any."""
import hashlib
import os
import re
import sys

import yaml

ID = r"^[^.\s\\/:*?\"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?\"<>|\x01-\x1f]{1,32}){1,7}$"
VERSION = r"^[^\\/:*?\"<>|\x01-\x1f]+$"
LOCALE = r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$"
MANIFEST_VERSION = r"^(0|[1-9]\d{0,4})\.(0|[1-9]\d{0,4})\.(0|[1-9]\d{0,4})$"
URL = r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$"
SHA256 = r"^[A-Fa-f0-9]{64}$"

faults = []


def fault(text):
    faults.append(text)


def text(where, value, lo=1, hi=None, pattern=None):
    """A string of lo..hi characters, matching the pattern."""
    if not isinstance(value, str):
        fault(f"{where}: {value!r} is not a string")
        return
    if len(value) < lo or (hi is not None and len(value) > hi):
        fault(f"{where}: {len(value)} characters, not {lo}..{hi}")
    if pattern and not re.match(pattern, value):
        fault(f"{where}: {value!r} does not match {pattern}")


def one_of(where, value, allowed):
    if value not in allowed:
        fault(f"{where}: {value!r} is none of {sorted(allowed)}")


def keys(where, manifest, required, optional):
    if not isinstance(manifest, dict):
        fault(f"{where}: not a mapping")
        return False
    for key in required:
        if key not in manifest:
            fault(f"{where}: no {key}")
    for key in manifest:
        if key not in required and key not in optional:
            fault(f"{where}: {key} is no field of the schema here")
    return True


def common(where, manifest, kind):
    text(f"{where}.PackageIdentifier", manifest.get("PackageIdentifier"), hi=128, pattern=ID)
    text(f"{where}.PackageVersion", manifest.get("PackageVersion"), hi=128, pattern=VERSION)
    if manifest.get("ManifestType") != kind:
        fault(f"{where}.ManifestType: {manifest.get('ManifestType')!r}, not {kind}")
    mv = manifest.get("ManifestVersion")
    text(f"{where}.ManifestVersion", mv, pattern=MANIFEST_VERSION)
    if isinstance(mv, str) and re.match(MANIFEST_VERSION, mv):
        if tuple(int(n) for n in mv.split(".")) < (1, 6, 0):
            fault(f"{where}.ManifestVersion: {mv}, older than 1.6.0")


INSTALLER_FIELDS = {
    "InstallerType", "Scope", "InstallModes", "InstallerSwitches", "UpgradeBehavior",
    "ElevationRequirement", "ProductCode", "AppsAndFeaturesEntries", "ExpectedReturnCodes",
    "MinimumOSVersion", "InstallerLocale", "ReleaseDate",
}


def installer_fields(where, m):
    if "InstallerType" in m:
        one_of(f"{where}.InstallerType", m["InstallerType"],
               {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa", "portable"})
    if "Scope" in m:
        one_of(f"{where}.Scope", m["Scope"], {"user", "machine"})
    if "InstallModes" in m:
        modes = m["InstallModes"]
        if not isinstance(modes, list) or not modes:
            fault(f"{where}.InstallModes: not a list")
        else:
            for mode in modes:
                one_of(f"{where}.InstallModes", mode, {"interactive", "silent", "silentWithProgress"})
    if "InstallerSwitches" in m:
        switches = m["InstallerSwitches"]
        if keys(f"{where}.InstallerSwitches", switches, (),
                {"Silent", "SilentWithProgress", "Interactive", "InstallLocation", "Log", "Upgrade", "Custom"}):
            for name, value in switches.items():
                text(f"{where}.InstallerSwitches.{name}", value, hi=512)
    if "UpgradeBehavior" in m:
        one_of(f"{where}.UpgradeBehavior", m["UpgradeBehavior"], {"install", "uninstallPrevious", "deny"})
    if "ElevationRequirement" in m:
        one_of(f"{where}.ElevationRequirement", m["ElevationRequirement"],
               {"elevationRequired", "elevationProhibited", "elevatesSelf"})
    if "ProductCode" in m:
        text(f"{where}.ProductCode", m["ProductCode"], hi=255)
    for i, entry in enumerate(m.get("AppsAndFeaturesEntries") or []):
        w = f"{where}.AppsAndFeaturesEntries[{i}]"
        if keys(w, entry, (), {"DisplayName", "Publisher", "DisplayVersion", "ProductCode", "UpgradeCode",
                               "InstallerType"}):
            for name, value in entry.items():
                text(f"{w}.{name}", value, hi=256)
    for i, code in enumerate(m.get("ExpectedReturnCodes") or []):
        w = f"{where}.ExpectedReturnCodes[{i}]"
        if keys(w, code, ("InstallerReturnCode", "ReturnResponse"), {"ReturnResponseUrl"}):
            if not isinstance(code.get("InstallerReturnCode"), int) or isinstance(code.get("InstallerReturnCode"), bool):
                fault(f"{w}.InstallerReturnCode: {code.get('InstallerReturnCode')!r} is not an integer")
            one_of(f"{w}.ReturnResponse", code.get("ReturnResponse"), {
                "packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse", "missingDependency",
                "diskFull", "insufficientMemory", "invalidParameter", "noNetwork", "contactSupport",
                "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated", "cancelledByUser",
                "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported", "custom"})


def main():
    folder, setup, version, address, product, publisher = sys.argv[1:7]
    ident = "Brindlewick.ZanthicScreenSaver"
    names = {"version": f"{ident}.yaml", "installer": f"{ident}.installer.yaml",
             "defaultLocale": f"{ident}.locale.en-US.yaml"}
    if sorted(os.listdir(folder)) != sorted(names.values()):
        fault(f"{folder} holds {sorted(os.listdir(folder))}, not {sorted(names.values())}")
    manifests = {}
    for kind, name in names.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            first = f.readline()
            manifests[kind] = yaml.safe_load(first + f.read())
        if f"winget-manifest.{kind}.1.6.0.schema.json" not in first:
            fault(f"{name}: its first line names no 1.6.0 {kind} schema")

    v = manifests.get("version")
    if v is not None and keys("version", v, ("PackageIdentifier", "PackageVersion", "DefaultLocale",
                                             "ManifestType", "ManifestVersion"), ()):
        common("version", v, "version")
        text("version.DefaultLocale", v.get("DefaultLocale"), hi=20, pattern=LOCALE)

    i = manifests.get("installer")
    if i is not None and keys("installer", i, ("PackageIdentifier", "PackageVersion", "Installers",
                                               "ManifestType", "ManifestVersion"), INSTALLER_FIELDS):
        common("installer", i, "installer")
        installer_fields("installer", i)
        installers = i.get("Installers")
        if not isinstance(installers, list) or not installers:
            fault("installer.Installers: not a list of installers")
            installers = []
        with open(setup, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        arches = []
        for n, entry in enumerate(installers):
            w = f"installer.Installers[{n}]"
            if not keys(w, entry, ("Architecture", "InstallerUrl", "InstallerSha256"), INSTALLER_FIELDS):
                continue
            installer_fields(w, entry)
            one_of(f"{w}.Architecture", entry.get("Architecture"), {"x86", "x64", "arm", "arm64", "neutral"})
            arches.append(entry.get("Architecture"))
            text(f"{w}.InstallerUrl", entry.get("InstallerUrl"), hi=2048, pattern=URL)
            want = address.rstrip("/") + "/" + os.path.basename(setup)
            if entry.get("InstallerUrl") != want:
                fault(f"{w}.InstallerUrl: {entry.get('InstallerUrl')}, not {want}")
            text(f"{w}.InstallerSha256", entry.get("InstallerSha256"), pattern=SHA256)
            if str(entry.get("InstallerSha256")).lower() != digest:
                fault(f"{w}.InstallerSha256: {entry.get('InstallerSha256')}, the installer's is {digest}")
            merged = {**i, **entry}
            if merged.get("InstallerType") != "nullsoft":
                fault(f"{w}: installer type {merged.get('InstallerType')!r}, not nullsoft")
            switches = merged.get("InstallerSwitches") or {}
            for name in ("Silent", "SilentWithProgress"):
                if switches.get(name) != "/S":
                    fault(f"{w}: the {name} switch is {switches.get(name)!r}, not /S")
            if merged.get("ProductCode") != product:
                fault(f"{w}: product code {merged.get('ProductCode')!r}, not the uninstall entry's {product!r}")
            if not merged.get("UpgradeBehavior"):
                fault(f"{w}: no upgrade behaviour")
            for entry2 in merged.get("AppsAndFeaturesEntries") or []:
                for name, want2 in (("DisplayName", product), ("ProductCode", product),
                                    ("Publisher", publisher), ("DisplayVersion", version)):
                    if entry2.get(name) != want2:
                        fault(f"{w}: the entry's {name} is {entry2.get(name)!r}, not {want2!r}")
        if sorted(arches) != ["x64", "x86"]:
            fault(f"installer.Installers: architectures {arches}, not x86 and x64")

    d = manifests.get("defaultLocale")
    if d is not None and keys("defaultLocale", d, (
            "PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName", "License",
            "ShortDescription", "ManifestType", "ManifestVersion"), (
            "PublisherUrl", "PublisherSupportUrl", "PrivacyUrl", "Author", "PackageUrl", "LicenseUrl",
            "Copyright", "CopyrightUrl", "Description", "Moniker", "Tags", "ReleaseNotes", "ReleaseNotesUrl")):
        common("defaultLocale", d, "defaultLocale")
        text("defaultLocale.PackageLocale", d.get("PackageLocale"), hi=20, pattern=LOCALE)
        text("defaultLocale.Publisher", d.get("Publisher"), 2, 256)
        text("defaultLocale.PackageName", d.get("PackageName"), 2, 256)
        text("defaultLocale.License", d.get("License"), 3, 512)
        text("defaultLocale.ShortDescription", d.get("ShortDescription"), 3, 256)
        for name, hi in (("Copyright", 512), ("Description", 10000), ("Moniker", 40)):
            if name in d:
                text(f"defaultLocale.{name}", d[name], hi=hi)
        tags = d.get("Tags")
        if not isinstance(tags, list) or not tags or len(tags) > 16:
            fault(f"defaultLocale.Tags: {tags!r} is not a list of 1..16 tags")
        else:
            for tag in tags:
                text("defaultLocale.Tags", tag, 1, 40, pattern=r"^\S+$")
        if d.get("Publisher") != publisher:
            fault(f"defaultLocale.Publisher: {d.get('Publisher')!r}, not {publisher!r}")
        if d.get("License") != "MIT":
            fault(f"defaultLocale.License: {d.get('License')!r}, not MIT")

    # One package, one version, one locale across the three.
    for field in ("PackageIdentifier", "PackageVersion"):
        values = {m.get(field) for m in manifests.values() if isinstance(m, dict)}
        if values != {ident if field == "PackageIdentifier" else version}:
            fault(f"{field}: {sorted(map(str, values))} across the manifests")
    if v is not None and d is not None and isinstance(v, dict) and isinstance(d, dict):
        if v.get("DefaultLocale") != d.get("PackageLocale"):
            fault(f"the default locale {v.get('DefaultLocale')!r} has no manifest ({d.get('PackageLocale')!r})")

    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
