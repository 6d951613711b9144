#!/bin/sh
# winget's manifests of a release's installer, from the templates of
# release/winget/, into <folder>:
#   winget.sh <setup.exe> <version> <folder>
# The installer's address is the download address of release/download-url,
# or ZANTHIC_DOWNLOAD_URL in its place (@VERSION@ filled in), and its name.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
setup=$1 version=$2 out=$3
url=${ZANTHIC_DOWNLOAD_URL:-$(head -n 1 "$here/download-url")}
url=$(printf '%s' "$url" | sed "s|@VERSION@|$version|g; s|/*\$||")/$(basename "$setup")
sum=$(sha256sum "$setup" | cut -d' ' -f1 | tr a-f A-F)
mkdir -p "$out"
for manifest in "$here"/winget/*.yaml; do
    sed -e "s|@VERSION@|$version|g" -e "s|@INSTALLER_URL@|$url|g" -e "s|@INSTALLER_SHA256@|$sum|g" \
        "$manifest" >"$out/$(basename "$manifest")"
done
