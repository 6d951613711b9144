#!/bin/sh
# Signs a Windows program in place with osslsigncode (Authenticode, SHA-256):
#   sign.sh <file>
#   ZANTHIC_SIGN_PFX        the certificate and key (PKCS#12 file)
#   ZANTHIC_SIGN_PASSWORD   its password (read from the environment, never
#                           put on a command line)
#   ZANTHIC_SIGN_TIMESTAMP  a timestamp server's URL (optional)
#   ZANTHIC_SIGNED_COPIES   a folder that gets a copy of each signed file
#                           (copy.1, copy.2, ... in order), for the tests
set -eu
: "${ZANTHIC_SIGN_PFX:?no certificate (ZANTHIC_SIGN_PFX)}"
file=$1
out=$file.signed
set -- -pkcs12 "$ZANTHIC_SIGN_PFX" -h sha256 -n "Zanthic Screen Saver" -i "mailto:saver@brindlewick.example"
if [ -n "${ZANTHIC_SIGN_TIMESTAMP:-}" ]; then set -- "$@" -ts "$ZANTHIC_SIGN_TIMESTAMP"; fi
rm -f "$out"
printf '%s' "${ZANTHIC_SIGN_PASSWORD:-}" | osslsigncode sign "$@" -readpass /dev/stdin -in "$file" -out "$out" >/dev/null
mv -f "$out" "$file"
if [ -n "${ZANTHIC_SIGNED_COPIES:-}" ]; then
    n=$(ls "$ZANTHIC_SIGNED_COPIES" | grep -c '^copy\.' || true)
    cp "$file" "$ZANTHIC_SIGNED_COPIES/copy.$((n + 1))"
fi
