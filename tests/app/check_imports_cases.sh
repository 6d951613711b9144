#!/bin/sh
# check_imports_cases.sh <table>: check_imports.sh against made-up objdump
# listings, so that a checker that stopped failing is caught as well.
table=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\nexec cat "$2"\n' >"$work/objdump"
chmod +x "$work/objdump"

# listing <os> <subsystem> <import lines...>: an objdump -p listing of a GUI
# program with that header and one import table.
listing() {
    os=$1 sub=$2
    shift 2
    printf 'MajorOSystemVersion\t%s\nMinorOSystemVersion\t%s\n' "${os%.*}" "${os#*.}"
    printf 'MajorSubsystemVersion\t%s\nMinorSubsystemVersion\t%s\n' "${sub%.*}" "${sub#*.}"
    printf 'Subsystem\t\t00000002\t(Windows GUI)\n\n'
    printf '\tDLL Name: KERNEL32.dll\n\tvma:  Hint/Ord Member-Name Bound-To\n'
    for line in "$@"; do printf '\t%s\n' "$line"; done
    printf '\n'
}

status=0
# case_ <name> <reason> <floor> <listing arguments...>: the checker passes
# when the reason is empty, else fails and names the reason.
case_() {
    name=$1 reason=$2 floor=$3
    shift 3
    listing "$@" >"$work/listing"
    out=$(sh "$here/check_imports.sh" "$work/objdump" "$work/listing" "$floor" "$table")
    got=$?
    if [ -z "$reason" ] && [ "$got" -eq 0 ]; then
        echo "ok: $name"
    elif [ -n "$reason" ] && [ "$got" -ne 0 ] && echo "$out" | grep -qF "FAIL $reason"; then
        echo "ok: $name"
    else
        echo "FAIL: $name: exit $got, expected ${reason:-success}"
        echo "$out"
        status=1
    fi
}

case_ "XP imports on the XP floor" "" 5.1 5.1 5.1 "7be48	  136  CloseHandle" "7be56	  192  CreateEventA"
case_ "a Vista import on the XP floor" "newer than the floor 5.1: kernel32.dll GetTickCount64 (Windows Vista)" \
    5.1 5.1 5.1 "7be48	  136  CloseHandle" "7c060	  785  GetTickCount64"
case_ "a Vista import on the Windows 7 floor" "" 6.1 6.1 6.1 "7c060	  785  GetTickCount64"
case_ "a Windows 8 import on the Windows 7 floor" "newer than the floor 6.1: kernel32.dll GetSystemTimePreciseAsFileTime" \
    6.1 6.1 6.1 "7c060	  785  GetSystemTimePreciseAsFileTime"
case_ "an import missing from the table" "not in the table: kernel32.dll NoSuchFunction" \
    5.1 5.1 5.1 "7c060	  785  NoSuchFunction"
case_ "an import by ordinal" "by ordinal" 5.1 5.1 5.1 "80000011	   17  <none>"
case_ "the old subsystem version" "header subsystem version 4.0, not 5.1" 5.1 5.1 4.0 "7be48	  136  CloseHandle"
case_ "the old OS version" "header OS version 4.0, not 5.1" 5.1 4.0 5.1 "7be48	  136  CloseHandle"
case_ "a header newer than the floor" "header OS version 6.1, not 5.1" 5.1 6.1 6.1 "7be48	  136  CloseHandle"
exit $status
