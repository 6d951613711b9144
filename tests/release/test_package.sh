#!/usr/bin/env bash
# The package command as a new user runs it, from two real clones of this
# commit made at different times, in different folders, under different
# umasks: the same SHA256SUMS from both. What it ships: the installer, the
# two zips with what a Windows user needs, the Debian package of the X11
# hack, winget's manifests with the installer's hash, each file named in the
# README; signed with a test certificate.
set -uo pipefail
: "${ZANTHIC_VERSION:?}"
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d /tmp/zanthic-package.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
v=$ZANTHIC_VERSION

# The clones hold the commit: what is not committed is not in them.
commit=$(git -C "$root" rev-parse HEAD) || fail "$root is no git checkout"
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
    echo "-- note: the clones build $commit, without the uncommitted changes of $root"

# clone <folder> <umask>: a clone of the commit, checked out under that umask.
clone() {
    (umask "$2" && git clone -q --no-checkout "$root" "$1" && git -C "$1" checkout -q --detach "$commit") ||
        fail "could not clone $root into $1"
}
# package <clone> <umask> <name> [env...]: package.sh run there, its build
# and dist folders beside the clone.
package() {
    local dir=$1 mask=$2 name=$3 t0=$SECONDS
    shift 3
    (umask "$mask" && cd "$dir" && env ZANTHIC_BUILD="$dir.build" ZANTHIC_DIST="$dir.$name" "$@" \
        ./scripts/package.sh >"$dir.$name.log" 2>&1) || { tail -40 "$dir.$name.log"; fail "package.sh in $dir failed"; }
    echo "-- package.sh in $dir under umask $mask: $((SECONDS - t0)) s"
}

a=$tmp/a/zanthic
b=$tmp/second/place/zanthic-other
clone "$a" 022
package "$a" 022 dist
# The second clone later, so that its files have other times and modes.
sleep 1
clone "$b" 007
[ "$(stat -c %Y "$a/release/wizard.bmp")" != "$(stat -c %Y "$b/release/wizard.bmp")" ] ||
    fail "the two clones' files have the same times"
[ "$(stat -c %a "$a/release/wizard.bmp")" != "$(stat -c %a "$b/release/wizard.bmp")" ] ||
    fail "the two clones' files have the same modes"
package "$b" 007 dist
cmp -s "$a.dist/SHA256SUMS" "$b.dist/SHA256SUMS" ||
    fail "the two clones give other bytes: $(diff "$a.dist/SHA256SUMS" "$b.dist/SHA256SUMS")"
diff -r "$a.dist" "$b.dist" >/dev/null || fail "the two clones' dist folders differ: $(diff -rq "$a.dist" "$b.dist")"
echo "-- the same SHA256SUMS from both clones ($(wc -l <"$a.dist/SHA256SUMS") files)"

openssl req -x509 -newkey rsa:2048 -nodes -subj "/CN=Zanthic test signer" -days 2 \
    -keyout "$tmp/key.pem" -out "$tmp/cert.pem" >/dev/null 2>&1 || fail "openssl could not make a certificate"
openssl pkcs12 -export -inkey "$tmp/key.pem" -in "$tmp/cert.pem" -passout pass:test-pass \
    -out "$tmp/test.pfx" >/dev/null 2>&1 || fail "openssl could not make a PFX"
# Signed by package.sh: every file the signing command signed is kept and
# verified, and the installer and savers it shipped are those.
t0=$SECONDS
mkdir -p "$tmp/copies"
package "$b" 022 signed ZANTHIC_SIGN_PFX="$tmp/test.pfx" ZANTHIC_SIGN_PASSWORD=test-pass \
    ZANTHIC_SIGNED_COPIES="$tmp/copies"
verify() {
    osslsigncode verify -CAfile "$tmp/cert.pem" -in "$1" >"$tmp/verify.log" 2>&1 ||
        fail "$1: no valid signature: $(tail -5 "$tmp/verify.log")"
}
n=0
for f in "$tmp/copies"/copy.*; do verify "$f"; n=$((n + 1)); done
[ "$n" -eq 5 ] || fail "$n files signed, not the two savers, uninstall.exe, the uninstaller and the installer"
verify "$b.signed/zanthic-$v-setup.exe"
for arch in i686 x86_64; do
    mkdir -p "$tmp/signed/$arch" && unzip -q "$b.signed/zanthic-$v-$arch.zip" -d "$tmp/signed/$arch" || fail "the signed $arch zip"
    verify "$tmp/signed/$arch/zanthic-$v-$arch/zanthic.scr"
done
sum=$(sha256sum "$b.signed/zanthic-$v-setup.exe" | cut -d' ' -f1)
grep -qi "InstallerSha256: $sum" "$b.signed/winget/Brindlewick.ZanthicScreenSaver.installer.yaml" ||
    fail "the winget manifest does not hold the signed installer's hash"
echo "-- signed: both savers, uninstall.exe, the uninstaller and the installer verify ($((SECONDS - t0)) s)"
cd "$a.dist" || fail "no dist folder"
deb=zanthic_${v}_$(dpkg --print-architecture).deb
files=$(find . -type f | sed 's|^\./||' | LC_ALL=C sort)
# Each file in dist/, and no other, in the README's list of what a release has.
listed=$(sed -n '/^## Download and install/,/^## /p' "$root/README.md" | sed -nE 's/^ *- `([^`]+)`.*/\1/p' |
    sed "s/<version>/$v/g; s/<arch>/$(dpkg --print-architecture)/g" | LC_ALL=C sort)
[ "$files" = "$listed" ] || fail "dist/ and the README's list differ: $(diff <(echo "$listed") <(echo "$files"))"
sha256sum --quiet -c SHA256SUMS || fail "the sums do not match"
[ "$(cut -d' ' -f3 SHA256SUMS | LC_ALL=C sort)" = "$(grep -vx SHA256SUMS <<<"$files")" ] ||
    fail "SHA256SUMS does not name each other file: $(cat SHA256SUMS)"
echo "-- dist/ holds what the README lists: $(tr '\n' ' ' <<<"$files")"

# winget's manifests: the schema's fields and types, the installer's hash
# and address, the uninstall entry's name as the product code.
url=$(head -n 1 "$root/release/download-url")
url=${url//@VERSION@/$v}
check_winget() {
    python3 "$root/tests/release/check_winget.py" "$1" "$2" "$v" "$url" "Zanthic Screen Saver" "Brindlewick, Inc."
}
check_winget winget "zanthic-$v-setup.exe" || fail "the winget manifests"
# The check itself sees a wrong hash and a missing field.
cp -r winget "$tmp/winget-bad"
# (The hash's first digit changed to another, whatever it was.)
sed -i -E 's/(InstallerSha256: )0/\1X/; s/(InstallerSha256: )[^X]/\10/; s/(InstallerSha256: )X/\11/; /^License:/d' \
    "$tmp/winget-bad/Brindlewick.ZanthicScreenSaver"*
out=$(check_winget "$tmp/winget-bad" "zanthic-$v-setup.exe")
grep -q 'InstallerSha256' <<<"$out" && grep -q 'no License' <<<"$out" ||
    fail "the manifest check let a wrong hash or a missing licence pass: $out"
# Formed from one setting: given another address, the manifests name it.
ZANTHIC_DOWNLOAD_URL=https://mirror.example/zanthic/@VERSION@/ sh "$root/release/winget.sh" \
    "zanthic-$v-setup.exe" "$v" "$tmp/moved" || fail "release/winget.sh failed"
[ "$(grep -c "^    InstallerUrl: https://mirror.example/zanthic/$v/zanthic-$v-setup.exe$" \
    "$tmp/moved/Brindlewick.ZanthicScreenSaver.installer.yaml")" -eq 2 ] || fail "ZANTHIC_DOWNLOAD_URL is not the address"
echo "-- winget: the manifests hold the installer's hash and address ($url)"
# The web page's one folder: the page, its script, its module, the licence.
web=$(unzip -Z1 "zanthic-$v-web.zip" | tr '\n' ' ')
[ "$web" = "zanthic-$v-web/ zanthic-$v-web/LICENSE.txt zanthic-$v-web/index.html zanthic-$v-web/zanthic.js zanthic-$v-web/zanthic.wasm " ] ||
    fail "the web zip holds: $web"

# The hack where XScreenSaver finds it, its description and man page.
[ "$(dpkg-deb -f "$deb" Package Version)" = "$(printf 'Package: zanthic\nVersion: %s' "$v")" ] ||
    fail "$deb: $(dpkg-deb -f "$deb")"
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort | tr '\n' ' ')
[ "$files" = "./usr/libexec/xscreensaver/zanthic ./usr/share/doc/zanthic/changelog.gz ./usr/share/doc/zanthic/copyright ./usr/share/man/man6/zanthic.6.gz ./usr/share/xscreensaver/config/zanthic.xml " ] ||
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
    want="zanthic-$v-$arch/ zanthic-$v-$arch/CHANGELOG.txt zanthic-$v-$arch/LICENSE.txt zanthic-$v-$arch/README.txt zanthic-$v-$arch/zanthic.scr "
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
    [ "$(tr -d '\r' <"$d/CHANGELOG.txt")" = "$(cat "$a/CHANGELOG.md")" ] && ! grep -qv $'\r$' "$d/CHANGELOG.txt" ||
        fail "$zip: CHANGELOG.txt is not the changelog with CRLF lines"
    echo "-- $zip: $(unzip -Z1 "$zip" | tr '\n' ' ')"
done
