#!/bin/sh
# For the installer: the sizes of the i686 saver, the x86_64 saver and the
# two texts (together), in KB rounded up, as makensis defines.
#   sizes.sh <i686 saver> <x86_64 saver> <text>...
kb() { echo $(( ($(stat -c %s "$1") + 1023) / 1024 )); }
echo "!define KB_I686 $(kb "$1")"
echo "!define KB_X86_64 $(kb "$2")"
shift 2
total=0
for f in "$@"; do total=$((total + $(kb "$f"))); done
echo "!define KB_TEXTS $total"
