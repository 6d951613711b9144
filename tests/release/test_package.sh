#!/usr/bin/env bash
# The package command from the source tree, into folders of this test: the
# installer, the two zips with what a Windows user needs, the Debian package
# of the X11 hack, and the sums; the same bytes from another folder and
# umask; signed with a test certificate.
set -uo pipefail
: "${ZANTHIC_VERSION:?}"
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d /tmp/zanthic-package.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
v=$ZANTHIC_VERSION

t0=$SECONDS
(umask 022 && ZANTHIC_BUILD=$tmp/build ZANTHIC_DIST=$tmp/dist "$root/scripts/package.sh" >"$tmp/log" 2>&1) ||
    { cat "$tmp/log"; fail "package.sh failed"; }
echo "-- package.sh in $((SECONDS - t0)) s"

# The same bytes from a copy of the tree in another folder under another
# umask; there signed with a throwaway certificate, every program verified.
mkdir -p "$tmp/other/clone"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - 2>/dev/null) |
    tar -xf - -C "$tmp/other/clone" || fail "could not copy the tree"
git -C "$root" log -1 --format=%ct >/dev/null 2>&1 && cp -a "$root/.git" "$tmp/other/clone/.git" 2>/dev/null
t0=$SECONDS
(umask 0002 && cd "$tmp/other/clone" && ZANTHIC_BUILD=$tmp/other/build ZANTHIC_DIST=$tmp/other/dist \
    ./scripts/package.sh >"$tmp/log2" 2>&1) || { cat "$tmp/log2"; fail "package.sh from another folder failed"; }
cmp -s "$tmp/dist/SHA256SUMS" "$tmp/other/dist/SHA256SUMS" ||
    fail "another folder and umask give other bytes: $(diff "$tmp/dist/SHA256SUMS" "$tmp/other/dist/SHA256SUMS")"
echo "-- the same SHA256SUMS from another folder under umask 0002 ($((SECONDS - t0)) s)"

openssl req -x509 -newkey rsa:2048 -nodes -subj "/CN=Zanthic test signer" -days 2 \
    -keyout "$tmp/key.pem" -out "$tmp/cert.pem" >/dev/null 2>&1 || fail "openssl could not make a certificate"
openssl pkcs12 -export -inkey "$tmp/key.pem" -in "$tmp/cert.pem" -passout pass:test-pass \
    -out "$tmp/test.pfx" >/dev/null 2>&1 || fail "openssl could not make a PFX"
# Signed by package.sh: every file the signing command signed is kept and
# verified, and the installer and savers it shipped are those.
t0=$SECONDS
mkdir -p "$tmp/copies"
(cd "$tmp/other/clone" && ZANTHIC_SIGN_PFX=$tmp/test.pfx ZANTHIC_SIGN_PASSWORD=test-pass \
    ZANTHIC_SIGNED_COPIES=$tmp/copies ZANTHIC_BUILD=$tmp/other/build ZANTHIC_DIST=$tmp/signed \
    ./scripts/package.sh >"$tmp/log3" 2>&1) || { cat "$tmp/log3"; fail "the signed package failed"; }
verify() {
    osslsigncode verify -CAfile "$tmp/cert.pem" -in "$1" >"$tmp/verify.log" 2>&1 ||
        fail "$1: no valid signature: $(tail -5 "$tmp/verify.log")"
}
n=0
for f in "$tmp/copies"/copy.*; do verify "$f"; n=$((n + 1)); done
[ "$n" -eq 4 ] || fail "$n files signed, not the two savers, the uninstaller and the installer"
verify "$tmp/signed/zanthic-$v-setup.exe"
for arch in i686 x86_64; do
    unzip -q "$tmp/signed/zanthic-$v-$arch.zip" -d "$tmp/signed/$arch" || fail "the signed $arch zip"
    verify "$tmp/signed/$arch/zanthic-$v-$arch/zanthic.scr"
done
echo "-- signed: both savers, the uninstaller and the installer verify ($((SECONDS - t0)) s)"
cd "$tmp/dist" || fail "no dist folder"
deb=zanthic_${v}_$(dpkg --print-architecture).deb
[ "$(ls | LC_ALL=C sort | tr '\n' ' ')" = "SHA256SUMS zanthic-$v-i686.zip zanthic-$v-setup.exe zanthic-$v-web.zip zanthic-$v-x86_64.zip $deb " ] ||
    fail "dist holds: $(ls)"
sha256sum --quiet -c SHA256SUMS || fail "the sums do not match"
[ "$(wc -l <SHA256SUMS)" -eq 5 ] || fail "SHA256SUMS: $(cat SHA256SUMS)"
# The web page's one folder: the page, its script, its module, the licence.
web=$(unzip -Z1 "zanthic-$v-web.zip" | tr '\n' ' ')
[ "$web" = "zanthic-$v-web/ zanthic-$v-web/LICENSE.txt zanthic-$v-web/index.html zanthic-$v-web/zanthic.js zanthic-$v-web/zanthic.wasm " ] ||
    fail "the web zip holds: $web"

# The hack where XScreenSaver finds it, its description and man page.
[ "$(dpkg-deb -f "$deb" Package Version)" = "$(printf 'Package: zanthic\nVersion: %s' "$v")" ] ||
    fail "$deb: $(dpkg-deb -f "$deb")"
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort | tr '\n' ' ')
[ "$files" = "./usr/libexec/xscreensaver/zanthic ./usr/share/doc/zanthic/copyright ./usr/share/man/man6/zanthic.6.gz ./usr/share/xscreensaver/config/zanthic.xml " ] ||
    fail "$deb holds: $files"
dpkg-deb -x "$deb" "$tmp/deb" || fail "$deb does not unpack"
file "$tmp/deb/usr/libexec/xscreensaver/zanthic" | grep -q 'ELF.*executable' || fail "$deb: the hack is no program"
echo "-- $deb: $files"

machine() {  # PE machine field of a file: 014c i686, 8664 x86_64
    local pe
    pe=$(od -An -tu4 -j 60 -N4 "$1" | tr -d ' ')
    od -An -tx2 -j $((pe + 4)) -N2 "$1" | tr -d ' '
}
# The installer is a 32-bit Windows program, with its version.
[ "$(machine "zanthic-$v-setup.exe")" = 014c ] || fail "the installer is not a 32-bit program"
strings -el "zanthic-$v-setup.exe" | grep -qxF "$v" || fail "the installer carries no version $v"

for arch in i686 x86_64; do
    zip=zanthic-$v-$arch.zip
    want="zanthic-$v-$arch/ zanthic-$v-$arch/LICENSE.txt zanthic-$v-$arch/README.txt zanthic-$v-$arch/zanthic.scr "
    [ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" = "$want" ] || fail "$zip holds: $(unzip -Z1 "$zip")"
    unzip -q "$zip" -d "$tmp/$arch" || fail "$zip does not unpack"
    d=$tmp/$arch/zanthic-$v-$arch
    expected=014c
    [ "$arch" = x86_64 ] && expected=8664
    [ "$(machine "$d/zanthic.scr")" = "$expected" ] || fail "$zip: zanthic.scr is not an $arch program"
    strings -el "$d/zanthic.scr" | grep -qxF "$v" || fail "$zip: the saver's version is not $v"
    # Windows text: CRLF lines, the version and architecture filled in.
    grep -qv $'\r$' "$d/README.txt" && fail "$zip: README.txt has lines without CRLF"
    grep -q '@[A-Z]*@' "$d/README.txt" && fail "$zip: README.txt has unfilled fields"
    grep -q "Zanthic Screen Saver $v" "$d/README.txt" || fail "$zip: README.txt names no version"
    grep -q "($arch)" "$d/README.txt" || fail "$zip: README.txt names no architecture"
    other=x86_64
    [ "$arch" = x86_64 ] && other=i686
    ! grep -qi "the $other zanthic\.scr" "$d/README.txt" || fail "$zip: README.txt points to a saver it lacks"
    grep -q '^MIT License' "$d/LICENSE.txt" && grep -q 'Brindlewick, Inc\.' "$d/LICENSE.txt" ||
        fail "$zip: LICENSE.txt is not the MIT licence of Brindlewick, Inc."
    echo "-- $zip: $(unzip -Z1 "$zip" | tr '\n' ' ')"
done
