#!/usr/bin/env bash
# Builds the release savers for i686 and x86_64 in fresh build folders and
# writes to dist/: the installer for both kinds of Windows, one zip per
# architecture (saver, read-me, licence, changelog), a Debian package of the
# X11 hack, the web page's zip, winget's manifests of the installer (winget/)
# and SHA256SUMS of them all, named with the version of the VERSION file.
# Unsigned, the same commit gives the same bytes, from any folder and under
# any umask.
#   ZANTHIC_BUILD   build root (default <repo>/build); the release builds go
#                   to its package/ folder, made anew each time
#   ZANTHIC_DIST    the output folder (default <repo>/dist), made anew
#   ZANTHIC_JOBS    parallel compiles (default: all cores)
#   ZANTHIC_SIGN_PFX, ZANTHIC_SIGN_PASSWORD   a certificate (PKCS#12) and its
#                   password: both savers, the uninstaller and the installer
#                   are signed with it (osslsigncode)
#   ZANTHIC_SIGN_TIMESTAMP   a timestamp server's URL for the signatures
#   ZANTHIC_DOWNLOAD_URL   where the release's files are published, in place
#                   of the one in release/download-url (see release/winget.sh)
source "$(dirname "$0")/prologue.sh"

version=$(head -n 1 "$root/VERSION")
pkg=$build_root/package
dist=${ZANTHIC_DIST:-$root/dist}
rm -rf "$pkg" "$dist"
mkdir -p "$pkg" "$dist"
sign=${ZANTHIC_SIGN_PFX:+"$root/release/sign.sh"}

# Release builds without symbols or link time, so that a commit always
# builds the same bytes; only the saver, not the tests.
for arch in i686 x86_64; do
    echo "== build $arch"
    zanthic_configure_build "$arch" "$pkg/$arch" -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s -Wl,--no-insert-timestamp" -- zanthic || exit 1
    # The file carries the version it is named with.
    strings -el "$pkg/$arch/app/zanthic.scr" | grep -qxF "$version" ||
        { echo "$arch: the saver's version resource is not $version" >&2; exit 1; }
    if [ -n "$sign" ]; then
        "$sign" "$pkg/$arch/app/zanthic.scr" || { echo "$arch: could not sign the saver" >&2; exit 1; }
    fi
done

# The installer and the zips hold the same bytes each time from the same
# commit: makensis and the zip entries take the commit's time.
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH=$stamp

echo "== installer"
zanthic_configure_installer "$pkg/i686" "$pkg/x86_64" "$pkg/installer" || exit 1
cp "$pkg/installer/zanthic-$version-setup.exe" "$dist/"

for arch in i686 x86_64; do
    echo "== zip $arch"
    name=zanthic-$version-$arch
    stage=$pkg/zip/$name
    mkdir -p "$stage"
    cp "$pkg/$arch/app/zanthic.scr" "$stage/zanthic.scr"
    sh "$root/release/texts.sh" readme "$version" "$arch" >"$stage/README.txt" || exit 1
    sh "$root/release/texts.sh" licence >"$stage/LICENSE.txt" || exit 1
    sh "$root/release/texts.sh" changelog >"$stage/CHANGELOG.txt" || exit 1
    # The entries' modes and times are stored: the same whatever the umask
    # and the clock; named one by one, in one order on any file system.
    chmod 755 "$stage"
    chmod 644 "$stage"/*
    touch -d "@$stamp" "$stage" "$stage"/*
    (cd "$pkg/zip" && TZ=UTC zip -q -X "$dist/$name.zip" "$name/" "$name/CHANGELOG.txt" "$name/LICENSE.txt" \
        "$name/README.txt" "$name/zanthic.scr") || exit 1
done

echo "== deb"
deb=$("$here/package-deb.sh" "$pkg" "$dist") || exit 1
deb=$(basename "$deb")

echo "== web"
"$root/web/package.sh" "$pkg/web" "$dist/zanthic-$version-web.zip" "$stamp" || exit 1

echo "== winget"
sh "$root/release/winget.sh" "$dist/zanthic-$version-setup.exe" "$version" "$dist/winget" || exit 1

(cd "$dist" && LC_ALL=C find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort |
    xargs sha256sum >SHA256SUMS) || exit 1
echo
(cd "$dist" && ls -lR)
