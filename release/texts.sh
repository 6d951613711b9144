#!/bin/sh
# The Windows texts of the release, with CRLF line ends, on standard output:
#   texts.sh readme <version> <i686|x86_64|setup>   the read-me of a zip or of
#                                                   the installed folder
#   texts.sh licence                                the licence as it is
#   texts.sh changelog                              the changelog as it is
#   texts.sh licence-page                           the licence with each
#                                                   paragraph on one line, for
#                                                   the installer's page to wrap
# In the read-me, a line that starts with "[zip] ", "[setup] ", "[i686] " or
# "[x86_64] " (or is only that mark) is kept (without the mark) only in that kind of read-me.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
crlf() { sed 's/\r*$/\r/'; }
case $1 in
readme)
    version=$2 kind=$3
    bits=32 arch=$kind group=zip
    [ "$kind" = x86_64 ] && bits=64
    [ "$kind" = setup ] && group=setup arch=""
    awk -v group="$group" -v arch="$arch" '
        /^\[[a-z0-9_]+\]( |$)/ {
            mark = substr($0, 2, index($0, "]") - 2)
            if (mark != group && mark != arch) next
            sub(/^\[[a-z0-9_]+\] ?/, "")
        }
        { print }' "$here/README.txt" |
        sed -e "s/@VERSION@/$version/g" -e "s/@BITS@/$bits/g" -e "s/@ARCH@/$arch/g" | crlf
    ;;
licence) crlf <"$here/../LICENSE" ;;
changelog) crlf <"$here/../CHANGELOG.md" ;;
licence-page)
    awk 'NF { line = line (line == "" ? "" : " ") $0; next }
         { if (line != "") print line; print ""; line = "" }
         END { if (line != "") print line }' "$here/../LICENSE" | crlf
    ;;
*) echo "texts.sh: unknown text $1" >&2; exit 2 ;;
esac
