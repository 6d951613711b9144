#!/usr/bin/env bash
# "zanthic.scr /s" on screens of 96, 144 and 192 DPI (Wine's LogPixels,
# read when a program starts): the clock grows with the DPI, its numeral ring
# radius in pixels of the screen doubling from 96 to 192, drawn at that size
# (as large a share of pure text-colour pixels as at 96 DPI, where a
# stretched picture would have fewer); and a custom text in several scripts,
# stored as the registry's UTF-16, turns in one glyph cell per character.
#
# Measured on Wine 8.0: it reads HKCU\Control Panel\Desktop LogPixels (and,
# when that is missing, the LogPixels of HKLM\...\Hardware Profiles\Current\
# Software\Fonts) when a program starts; every program, with or without a
# DPI-aware manifest, is treated as per-monitor aware (the awareness cannot be
# set, nothing is stretched) and sees that DPI from GetDeviceCaps,
# GetDpiForWindow, GetDpiForMonitor and GetDpiForSystem; the stock fonts grow
# with it. PerMonitorV2 is unknown to it, and it never sends WM_DPICHANGED.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
e2e_use_virtual_desktop ZanthicDpi "${W}x${H}"
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")

# The chains jump onto the target (the clock is in shape in every frame) and
# the ring stands still.
e2e_set_setting TrackingSpeed REG_BINARY 000000000000f03f
e2e_set_setting RotationSpeed REG_BINARY 0000000000000000

# shoot <dpi> <png>: the saver started on a screen of that DPI, with the
# pointer at the centre, and a screenshot once its clock is drawn.
shoot() {
    e2e_set_dpi "$1"
    wineserver -w
    xdotool mousemove $((W / 2)) $((H / 2))
    local result="$E2E_TMP/run.$1.$RANDOM.txt"
    e2e_probe run 60000 "$SCR_WIN" /s >"$result" &
    E2E_PIDS+=($!)
    sleep 4
    e2e_screenshot "$2" || e2e_fail "no screenshot"
    wine "$E2E_BIN/e2e_send_input.exe" key 0x41 >/dev/null 2>&1
    e2e_wait 20 grep -q '^exited 0 ' "$result" || e2e_fail "the saver at $1 DPI: $(cat "$result")"
}

# pixels <png> <colour>: "x y pure" for every pixel near that colour (pure
# 1 when exactly it), over a region around the screen centre.
pixels() {
    convert "$1" -crop 600x600+$((W / 2 - 300))+$((H / 2 - 300)) +repage txt:- 2>/dev/null |
        awk -v want="$2" -v ox=$((W / 2 - 300)) -v oy=$((H / 2 - 300)) -F'[,: ]+' '
            NR > 1 && $0 !~ /#000000/ {
                split($0, a, "#"); hex = substr(a[2], 1, 6)
                if (want == "00FF00" && hex !~ /^00..00$/) next
                if (want == "0000FF" && hex !~ /^0000../) next
                print $1 + ox, $2 + oy, (hex == want) }'
}

# measure <png>: "<radius> <share of pure green> <ink>" of the green numerals.
measure() {
    pixels "$1" 00FF00 | awk '
        { x[NR] = $1; y[NR] = $2; pure += $3
          if (NR == 1 || $1 < minx) minx = $1; if (NR == 1 || $1 > maxx) maxx = $1
          if (NR == 1 || $2 < miny) miny = $2; if (NR == 1 || $2 > maxy) maxy = $2 }
        END {
            if (NR == 0) { print "0 0 0"; exit }
            cx = (minx + maxx) / 2; cy = (miny + maxy) / 2; half = (maxx - minx) / 2
            # "9" and "3": the ink on the centre row beyond the hands.
            for (i = 1; i <= NR; i++) {
                dx = x[i] - cx; dy = y[i] - cy; if (dy < 0) dy = -dy
                if (dy > 0.3 * half) continue
                if (dx > 0.6 * half) { sr += dx; nr++ } else if (dx < -0.6 * half) { sl += dx; nl++ }
            }
            if (!nr || !nl) { print "0 0 " NR; exit }
            printf "%.2f %.4f %d\n", (sr / nr - sl / nl) / 2, pure / NR, NR }'
}

# 1. The clock's size follows the DPI and stays sharp.
e2e_set_setting Color REG_BINARY 00ff0000
e2e_set_setting DateColor REG_BINARY 00000000
e2e_set_setting SecondHandColor REG_BINARY 00000000
declare -A radius share
for dpi in 96 144 192; do
    shoot $dpi "$E2E_TMP/clock.$dpi.png"
    read -r radius[$dpi] share[$dpi] ink <<<"$(measure "$E2E_TMP/clock.$dpi.png")"
    e2e_note "$dpi DPI: numeral ring radius ${radius[$dpi]} px, pure text colour ${share[$dpi]} of $ink pixels"
    awk -v r="${radius[$dpi]}" 'BEGIN { exit !(r > 0) }' || e2e_fail "no clock measured at $dpi DPI"
done
awk -v a="${radius[96]}" -v b="${radius[192]}" 'BEGIN { q = b / a; exit !(q > 1.96 && q < 2.04) }' ||
    e2e_fail "the radius at 192 DPI is not twice the one at 96 (${radius[96]}, ${radius[192]})"
awk -v a="${radius[96]}" -v b="${radius[144]}" 'BEGIN { q = b / a; exit !(q > 1.46 && q < 1.54) }' ||
    e2e_fail "the radius at 144 DPI is not 1.5 times the one at 96 (${radius[96]}, ${radius[144]})"
# What a system that stretches a DPI-unaware picture would show: the 96 DPI
# clock doubled with smoothing. Its share of pure pixels is far lower.
convert "$E2E_TMP/clock.96.png" -crop 300x300+$((W / 2 - 150))+$((H / 2 - 150)) +repage -filter Triangle \
    -resize 200% -background black -gravity center -extent ${W}x${H} "$E2E_TMP/stretched.png"
read -r _ stretched _ <<<"$(measure "$E2E_TMP/stretched.png")"
e2e_note "the 96 DPI clock stretched to 192: pure text colour $stretched"
for dpi in 144 192; do
    # Smoothed edges vary a little with the size; a stretched picture loses far more.
    awk -v a="${share[96]}" -v b="${share[$dpi]}" -v s="$stretched" 'BEGIN { exit !(b >= 0.85 * a && b > s + 0.1) }' ||
        e2e_fail "blurred at $dpi DPI: ${share[$dpi]} pure against ${share[96]} at 96 ($stretched stretched)"
done

# 2. A custom text of Latin, Greek, Chinese, a combining accent and two
#    emoji (one beyond the BMP, one with its variation selector), stored as
#    UTF-16 by the registry editor: six characters, six cells on the ring.
#    The numerals in blue mark the centre; the ring in green.
e2e_set_setting Color REG_BINARY 0000ff00
e2e_set_setting DateColor REG_BINARY 00ff0000
e2e_set_setting UseCustomText REG_DWORD 1
reg="$E2E_TMP/text.reg"
{
    printf '\xff\xfe'
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"CustomText"="A\xcf\x89\xe4\xb8\xade\xcc\x81\xf0\x9f\x98\x80\xe2\x9d\xa4\xef\xb8\x8f"\r\n' \
        "${ZANTHIC_SETTINGS_KEY/#HKCU/HKEY_CURRENT_USER}" |
        iconv -f UTF-8 -t UTF-16LE
} >"$reg"
wine reg import "$(e2e_winpath "$reg")" >/dev/null 2>&1 || e2e_fail "could not import the text"

# cells <png>: angular runs of green ink around the centre of the blue numerals.
cells() {
    local centre
    centre=$(pixels "$1" 0000FF | awk '
        { if (NR == 1 || $1 < a) a = $1; if (NR == 1 || $1 > b) b = $1
          if (NR == 1 || $2 < c) c = $2; if (NR == 1 || $2 > d) d = $2 }
        END { if (NR) printf "%.1f %.1f\n", (a + b) / 2, (c + d) / 2 }')
    [ -n "$centre" ] || { echo 0; return; }
    pixels "$1" 00FF00 | awk -v c="$centre" 'BEGIN { split(c, p, " ") }
        { print atan2($2 - p[2], $1 - p[1]) * 57.29578 }' | sort -g | awk '
        { a[NR] = $1 }
        END { if (!NR) { print 0; exit }
              runs = (a[1] + 360 - a[NR] > 8); for (i = 2; i <= NR; i++) runs += (a[i] - a[i - 1] > 8)
              print (runs ? runs : 1) }'
}
for dpi in 96 192; do
    shoot $dpi "$E2E_TMP/text.$dpi.png"
    n=$(cells "$E2E_TMP/text.$dpi.png")
    e2e_note "$dpi DPI: $n glyph cells on the rotating ring"
    [ "$n" = 6 ] || e2e_fail "the ring shows $n cells at $dpi DPI, not one per character (6)"
done
