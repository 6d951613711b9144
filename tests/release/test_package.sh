#!/usr/bin/env bash
# The package command from the source tree, into folders of this test: the
# installer, the two zips with what a Windows user needs, and the sums.
set -uo pipefail
: "${ZANTHIC_VERSION:?}"
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d /tmp/zanthic-package.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
v=$ZANTHIC_VERSION

t0=$SECONDS
ZANTHIC_BUILD=$tmp/build ZANTHIC_DIST=$tmp/dist "$root/scripts/package.sh" >"$tmp/log" 2>&1 ||
    { cat "$tmp/log"; fail "package.sh failed"; }
echo "-- package.sh in $((SECONDS - t0)) s"
cd "$tmp/dist" || fail "no dist folder"
[ "$(ls | sort | tr '\n' ' ')" = "SHA256SUMS zanthic-$v-i686.zip zanthic-$v-setup.exe zanthic-$v-x86_64.zip " ] ||
    fail "dist holds: $(ls)"
sha256sum --quiet -c SHA256SUMS || fail "the sums do not match"
[ "$(wc -l <SHA256SUMS)" -eq 3 ] || fail "SHA256SUMS: $(cat SHA256SUMS)"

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
    grep -q '^MIT License' "$d/LICENSE.txt" && grep -q 'Brindlewick, Inc\.' "$d/LICENSE.txt" ||
        fail "$zip: LICENSE.txt is not the MIT licence of Brindlewick, Inc."
    echo "-- $zip: $(unzip -Z1 "$zip" | tr '\n' ' ')"
done
