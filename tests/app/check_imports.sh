#!/bin/sh
# check_imports.sh <objdump> <program>: fails unless the program is a Windows
# GUI executable whose imports are all system libraries.
objdump=$1 program=$2
out=$("$objdump" -p "$program") || { echo "objdump failed"; exit 1; }
echo "$out" | grep -q 'Subsystem.*Windows GUI' || { echo "not a GUI executable"; exit 1; }
dlls=$(echo "$out" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$dlls" ] || { echo "no imports found"; exit 1; }
echo "$dlls" | grep -qx 'kernel32.dll' || { echo "kernel32.dll missing from the imports"; exit 1; }
status=0
for dll in $dlls; do
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | comctl32.dll | comdlg32.dll | ole32.dll | \
        oleaut32.dll | shell32.dll | shlwapi.dll | version.dll | msvcrt.dll | msimg32.dll | uxtheme.dll | \
        ntdll.dll | ucrtbase.dll | api-ms-win-crt-*.dll)
        echo "system: $dll" ;;
    *)
        echo "not a system library: $dll"; status=1 ;;
    esac
done
exit $status
