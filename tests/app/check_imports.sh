#!/bin/sh
# check_imports.sh <objdump> <program> <floor> <table>: fails unless the
# program is a Windows GUI executable whose PE header names the floor (an NT
# version such as 5.1) as its OS and subsystem version, and whose every
# imported function is in the table of system libraries with a Windows no
# newer than the floor.
objdump=$1 program=$2 floor=$3 table=$4
out=$("$objdump" -p "$program") || { echo "objdump failed"; exit 1; }
[ -r "$table" ] || { echo "no table: $table"; exit 1; }
echo "$out" | awk -v floor="$floor" '
    function nt(v,    p) { split(v, p, "."); return p[1] * 100 + p[2] }
    BEGIN {
        version["2000"] = 500; version["xp"] = 501; version["vista"] = 600; version["7"] = 601
        version["8"] = 602; version["8.1"] = 603; version["10"] = 1000
        name["2000"] = "Windows 2000"; name["xp"] = "Windows XP"; name["vista"] = "Windows Vista"
        name["7"] = "Windows 7"; name["8"] = "Windows 8"; name["8.1"] = "Windows 8.1"; name["10"] = "Windows 10"
        limit = nt(floor)
        if (limit < 500) { print "bad floor: " floor; bad = 1 }
    }
    phase == "table" {
        if ($0 ~ /^[[:space:]]*(#|$)/) next
        if (!($3 in version)) { print "table: unknown Windows \"" $3 "\" for " $2; bad = 1; next }
        windows[tolower($1) " " $2] = $3
        next
    }
    /^Subsystem[[:space:]]/ { gui = ($0 ~ /Windows GUI/) }
    /^MajorOSystemVersion/ { os = $2 * 100 + os }
    /^MinorOSystemVersion/ { os = os + $2 }
    /^MajorSubsystemVersion/ { sub_ = $2 * 100 + sub_ }
    /^MinorSubsystemVersion/ { sub_ = sub_ + $2 }
    /DLL Name:/ { dll = tolower($3); dlls[dll] = 1; next }
    /^$/ { dll = "" }
    dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]/ {
        fn = $3; key = dll " " fn; imports++
        if (fn == "<none>") { print "FAIL by ordinal, no name to look up: " dll " " $2; bad = 1; next }
        if (!(key in windows)) { print "FAIL not in the table: " key; bad = 1; next }
        w = windows[key]
        if (version[w] > limit) { print "FAIL newer than the floor " floor ": " key " (" name[w] ")"; bad = 1; next }
        print "ok " key " (" name[w] ")"
    }
    END {
        if (!gui) { print "FAIL not a GUI executable"; bad = 1 }
        if (os != limit) { print "FAIL header OS version " int(os / 100) "." os % 100 ", not " floor; bad = 1 }
        if (sub_ != limit) { print "FAIL header subsystem version " int(sub_ / 100) "." sub_ % 100 ", not " floor; bad = 1 }
        if (!("kernel32.dll" in dlls)) { print "FAIL kernel32.dll missing from the imports"; bad = 1 }
        print imports + 0 " imported functions checked against the floor " floor
        exit bad
    }
' phase=table "$table" phase=program -
