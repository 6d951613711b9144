#!/usr/bin/env bash
# The Debian package of the hack as scripts/package-deb.sh makes it: clean
# for Debian's lintian (no error or warning), its Depends with the versions
# dpkg-shlibdeps gives, a machine-readable copyright file, a changelog
# dpkg can read, and the hack and its description where Debian's
# XScreenSaver looks for them, ready to run.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d /tmp/zanthic-deb.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$(ZANTHIC_JOBS=${ZANTHIC_JOBS:-4} "$root/scripts/package-deb.sh" "$tmp/build" "$tmp/dist" 2>"$tmp/log") ||
    { tail -20 "$tmp/log"; fail "package-deb.sh failed"; }
[ -f "$deb" ] || fail "no package at \"$deb\""

lintian --allow-root "$deb" >"$tmp/lintian" 2>&1
cat "$tmp/lintian"
grep -E '^[EW]: ' "$tmp/lintian" && fail "lintian finds errors or warnings"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libx11-6 libxft2 libfontconfig1 libstdc++6; do
    tr ',' '\n' <<<"$depends" | sed -e 's/^ *//' -e 's/ .*//' | grep -qxF "$lib" || fail "Depends lacks $lib"
done
grep -qE 'libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "Depends names no version of libc6"

dpkg-deb -x "$deb" "$tmp/root" || fail "the package does not unpack"
copyright=$tmp/root/usr/share/doc/zanthic/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no licence"
version=$(head -n 1 "$root/VERSION")
zcat "$tmp/root/usr/share/doc/zanthic/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$version" ] ||
    fail "the changelog is not of version $version"

hack=$tmp/root/usr/libexec/xscreensaver/zanthic
[ -x "$hack" ] || fail "no hack in /usr/libexec/xscreensaver"
[ -f "$tmp/root/usr/share/xscreensaver/config/zanthic.xml" ] || fail "no description in /usr/share/xscreensaver/config"
"$hack" -help >"$tmp/help" || fail "the packaged hack's -help failed"
grep -q -- '-date-in-my-language' "$tmp/help" || fail "the packaged hack's -help lacks its options"
echo "PASS"
