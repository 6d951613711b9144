#!/usr/bin/env bash
# package.sh <build dir> <zip> <time>: the page's release build, made anew
# in the build folder, zipped as one folder (the page, its script, its
# module and the licence) with the entries' times set to <time> (seconds
# since 1970) and their modes fixed, so that a commit gives the same bytes.
source "$(dirname "$0")/../scripts/prologue.sh"
dir=$1 zip=$2 stamp=$3
version=$(head -n 1 "$root/VERSION")
rm -rf "$dir"
zanthic_configure_web "$dir/build" -DCMAKE_BUILD_TYPE=Release -- site >/dev/null || exit 1
name=zanthic-$version-web
stage=$dir/zip/$name
mkdir -p "$stage"
cp "$dir/build/site/index.html" "$dir/build/site/zanthic.js" "$dir/build/site/zanthic.wasm" "$stage/"
sh "$root/release/texts.sh" licence >"$stage/LICENSE.txt" || exit 1
chmod 755 "$stage"
chmod 644 "$stage"/*
touch -d "@$stamp" "$stage" "$stage"/*
rm -f "$zip"
(cd "$dir/zip" && TZ=UTC zip -q -X "$zip" "$name/" "$name/LICENSE.txt" "$name/index.html" "$name/zanthic.js" \
    "$name/zanthic.wasm") || exit 1
