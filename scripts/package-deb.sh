#!/usr/bin/env bash
# Builds the Debian package of the X11 hack: a release build installed where
# Debian's XScreenSaver looks for hacks, its Depends worked out by
# dpkg-shlibdeps, a machine-readable copyright file and a changelog. The
# same commit gives the same bytes (times from SOURCE_DATE_EPOCH, else the
# commit). Prints the package's path.
#   package-deb.sh <build folder> <output folder>
source "$(dirname "$0")/prologue.sh"

build=$1 out=$2
version=$(head -n 1 "$root/VERSION")
stamp=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
debarch=$(dpkg --print-architecture)
deb=$out/zanthic_${version}_$debarch.deb
stage=$build/deb/root
rm -rf "$build/deb"
mkdir -p "$stage" "$out"

# Hardened as Debian builds its programs.
zanthic_configure_linux "$build/linux" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    "-DCMAKE_CXX_FLAGS=-O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE" \
    "-DCMAKE_EXE_LINKER_FLAGS=-s -pie -Wl,-z,relro,-z,now" -- zanthic >&2 || exit 1
DESTDIR="$stage" cmake --install "$build/linux" >/dev/null || exit 1
objcopy --remove-section=.comment "$stage/usr/libexec/xscreensaver/zanthic" || exit 1
gzip -9n "$stage/usr/share/man/man6/zanthic.6"
doc=$stage/usr/share/doc/zanthic
mkdir -p "$doc" "$stage/DEBIAN"
year=$(date -u -d "@$stamp" +%Y)
{
    cat <<COPYRIGHT
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zanthic
Upstream-Contact: Brindlewick, Inc. <saver@brindlewick.example>

Files: *
Copyright: 2026-$year Brindlewick, Inc.
License: Expat

License: Expat
COPYRIGHT
    # The licence's own text after its title, each line indented, blank ones as ".".
    tail -n +2 "$root/LICENSE" | sed -e 's/^$/./' -e 's/^/ /'
} >"$doc/copyright"
# A native package: the changelog of this version, from the project's own.
{
    echo "zanthic ($version) unstable; urgency=medium"
    echo
    awk -v v="$version" '
        function wrap(text, first, rest,    line, n, i, w) {
            n = split(text, w, " "); line = first
            for (i = 1; i <= n; i++) {
                if (length(line) + length(w[i]) > 76 && line != first && line != rest) { print line; line = rest }
                line = line (line == first || line == rest ? "" : " ") w[i]
            }
            print line
        }
        function flush() { if (item != "") wrap(item, "  * ", "    "); item = "" }
        /^## / { flush(); on = index($0, "## " v " ") == 1 || $0 == "## " v; next }
        !on { next }
        /^- / { flush(); item = substr($0, 3); next }
        /^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
        { flush() }
        END { flush() }' "$root/CHANGELOG.md"
    echo
    echo " -- Brindlewick Inc. <saver@brindlewick.example>  $(LC_ALL=C date -u -R -d "@$stamp")"
} | gzip -9n >"$doc/changelog.gz"

# Depends from the libraries the program links, with their versions.
mkdir -p "$build/deb/src/debian"
printf 'Source: zanthic\n\nPackage: zanthic\nArchitecture: any\n' >"$build/deb/src/debian/control"
depends=$(cd "$build/deb/src" && dpkg-shlibdeps -O "$stage/usr/libexec/xscreensaver/zanthic" 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "dpkg-shlibdeps found no libraries" >&2; exit 1; }
size=$(du -sk --apparent-size "$stage/usr" | cut -f1)
cat >"$stage/DEBIAN/control" <<CONTROL
Package: zanthic
Version: $version
Architecture: $debarch
Maintainer: Brindlewick Inc. <saver@brindlewick.example>
Installed-Size: $size
Depends: $depends
Suggests: xscreensaver
Section: x11
Priority: optional
Homepage: https://brindlewick.example/zanthic
Description: animated clock made of text, as an XScreenSaver hack
 The numerals, hands and a turning ring of the date are separate glyphs
 that trail behind the pointer like a chain and settle into a clock face.
 .
 To list it in XScreenSaver, add the line "Zanthic" zanthic -root to the
 programs resource (see zanthic(6)).
CONTROL
(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
# Modes and times stored in the package: the same whatever the umask and the clock.
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage/usr/libexec/xscreensaver/zanthic"
find "$stage" -exec touch -h -d "@$stamp" {} +
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null || exit 1
echo "$deb"
