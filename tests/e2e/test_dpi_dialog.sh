#!/usr/bin/env bash
# "zanthic.scr /c" on screens of 96, 144 and 192 DPI (Wine's LogPixels, read
# when a program starts): the settings dialog grows with its font, every
# control stays inside its client area, the preview covers group box 1009
# and its clock grows with the DPI too, in pixels of the screen; the font
# label shows the stored size whatever the DPI. A text of several scripts
# typed with the system's Unicode key events and saved with OK is stored as
# exactly those UTF-16 units.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
e2e_use_virtual_desktop ZanthicDpiDialog "${W}x${H}"
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")

dialog_line() { e2e_probe window "Zanthic Settings"; }
dialog_gone() { ! dialog_line >/dev/null; }

# The numerals green and still, everything else black; a 12-point font.
e2e_set_setting Color REG_BINARY 00ff0000
e2e_set_setting DateColor REG_BINARY 00000000
e2e_set_setting SecondHandColor REG_BINARY 00000000
e2e_set_setting TrackingSpeed REG_BINARY 000000000000f03f
e2e_set_setting RotationSpeed REG_BINARY 0000000000000000
# LOGFONTA: height -16, weight 400, "Liberation Sans".
font=$(printf 'f0ffffff''00000000''00000000''00000000''90010000''00000000''00000000' ;
       printf 'Liberation Sans' | od -An -tx1 | tr -d ' \n'; printf '%0*d' $(((32 - 15) * 2)) 0)
e2e_set_setting Font REG_BINARY "$font"
# Its size meant at 96 DPI, as this version stores a font.
e2e_set_setting FontDpi REG_DWORD 96

# ink <png>: "<width> <height> <left> <top> <right> <bottom>" of the green
# pixels, "0 0 -1 -1 -1 -1" without any.
ink() {
    convert "$1" txt:- 2>/dev/null | awk -F'[,: ]+' '
        NR > 1 && /#00FF00/ { if (!n++) { a = b = $1; c = d = $2 }
                              if ($1 < a) a = $1; if ($1 > b) b = $1; if ($2 < c) c = $2; if ($2 > d) d = $2 }
        END { if (n) print b - a + 1, d - c + 1, a, c, b, d; else print 0, 0, -1, -1, -1, -1 }'
}
# ratio_near <value> <reference> <factor> <low> <high>: value / reference
# within [low, high] times factor.
ratio_near() { awk -v v="$1" -v r="$2" -v f="$3" -v lo="$4" -v hi="$5" 'BEGIN { q = v / r / f; exit !(q >= lo && q <= hi) }'; }

declare -A client_w client_h box_w box_h clock_w clock_h
for dpi in 96 144 192; do
    e2e_set_dpi "$dpi"
    xdotool mousemove 1 1
    e2e_start "$ZANTHIC_SCR" /c
    e2e_wait 30 dialog_line || e2e_fail "$dpi DPI: no window titled Zanthic Settings"
    dlg=$(awk '{print $2}' <<<"$(dialog_line)")
    sleep 1.5
    children=$(e2e_probe children "$dlg")
    read -r _ cw ch _ <<<"$(head -1 <<<"$children")"
    client_w[$dpi]=$cw client_h[$dpi]=$ch

    # Every control inside the client area.
    outside=$(awk -v w="$cw" -v h="$ch" '/^child / { split($0, f, "rect="); split(f[2], r, "[, ]");
        if (r[1] < 0 || r[2] < 0 || r[3] > w || r[4] > h) print }' <<<"$children")
    [ -z "$outside" ] || e2e_fail "$dpi DPI: controls outside the ${cw}x$ch client area: $outside"
    [ "$(grep -c '^child ' <<<"$children")" -ge 40 ] || e2e_fail "$dpi DPI: controls missing: $children"
    label=$(grep -E '^child .* class=Static text=Liberation' <<<"$children" | sed 's/.* text=//')
    [ "$label" = "Liberation Sans, 12 pt." ] || e2e_fail "$dpi DPI: the font label reads '$label'"

    # The preview exactly on its group box (screen rectangles).
    box=$(e2e_field rect "$(e2e_probe item "$dlg" 1009)")
    preview=$(e2e_field rect "$(e2e_probe item "$dlg" 0)")
    [ -n "$box" ] && [ "$box" = "$preview" ] || e2e_fail "$dpi DPI: the preview at $preview, its group box at $box"
    IFS=, read -r l t r b <<<"$box"
    box_w[$dpi]=$((r - l)) box_h[$dpi]=$((b - t))

    # Its clock: the green numerals, well inside the preview.
    e2e_screenshot "$E2E_TMP/dialog.$dpi.png" || e2e_fail "no screenshot"
    convert "$E2E_TMP/dialog.$dpi.png" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$E2E_TMP/preview.$dpi.png"
    read -r iw ih il it ir ib <<<"$(ink "$E2E_TMP/preview.$dpi.png")"
    clock_w[$dpi]=$iw clock_h[$dpi]=$ih
    e2e_note "$dpi DPI: client ${cw}x$ch, group box 1009 ${box_w[$dpi]}x${box_h[$dpi]} at $box, clock ${iw}x$ih at $il,$it-$ir,$ib in it"
    [ "$iw" -gt 0 ] && [ "$il" -gt 0 ] && [ "$it" -gt 0 ] && [ "$ir" -lt $((r - l - 1)) ] && [ "$ib" -lt $((b - t - 1)) ] ||
        e2e_fail "$dpi DPI: the preview's clock is missing or cut"

    e2e_probe close "$dlg" >/dev/null
    e2e_wait 15 e2e_scr_gone || e2e_fail "$dpi DPI: the dialog did not close"
done

# The template grows with the dialog's font, MS Sans Serif: a bitmap font
# whose sizes in Windows' set here are 13, 16 and 20 pixels high and then
# twice those. At 144 DPI across exactly with the DPI and down with the
# font's height (13 to 20 pixels), a little more; at 192 DPI the font has
# no larger size, so the dialog keeps at least its 144-DPI size and never
# outgrows the DPI. The clock grows with the DPI.
for dpi in 144 192; do
    f=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
    if [ "$dpi" = 144 ]; then
        ratio_near "${client_w[$dpi]}" "${client_w[96]}" "$f" 0.98 1.02 &&
            ratio_near "${box_w[$dpi]}" "${box_w[96]}" "$f" 0.98 1.02 ||
            e2e_fail "$dpi DPI: the dialog's width does not scale by $f (${client_w[96]} -> ${client_w[$dpi]})"
        ratio_near "${client_h[$dpi]}" "${client_h[96]}" "$f" 0.98 1.05 &&
            ratio_near "${box_h[$dpi]}" "${box_h[96]}" "$f" 0.98 1.05 ||
            e2e_fail "$dpi DPI: the dialog's height does not scale by about $f (${client_h[96]} -> ${client_h[$dpi]})"
    else
        for v in client_w client_h box_w box_h; do
            declare -n size=$v
            [ "${size[$dpi]}" -ge "${size[144]}" ] && ratio_near "${size[$dpi]}" "${size[96]}" "$f" 0 1.02 ||
                e2e_fail "$dpi DPI: $v ${size[$dpi]} is below its 144-DPI ${size[144]} or beyond $f times its 96-DPI ${size[96]}"
            unset -n size
        done
    fi
    ratio_near "${clock_w[$dpi]}" "${clock_w[96]}" "$f" 0.95 1.05 &&
        ratio_near "${clock_h[$dpi]}" "${clock_h[96]}" "$f" 0.95 1.05 ||
        e2e_fail "$dpi DPI: the preview's clock does not scale by $f (${clock_w[96]}x${clock_h[96]} -> ${clock_w[$dpi]}x${clock_h[$dpi]})"
done
# Typed at 192 DPI: Latin, Greek, Chinese, a combining accent, an emoji
# beyond the BMP (a surrogate pair) and one with its variation selector.
UNITS="0041 03c9 4e2d 0065 0301 d83d de00 2764 fe0f"
click_item() {  # <dialog> <id>
    local r
    r=$(e2e_field rect "$(e2e_probe item "$1" "$2")") || e2e_fail "no control $2"
    # shellcheck disable=SC2046
    xdotool mousemove $(awk -F, '{ printf "%d %d\n", ($1 + $3) / 2, ($2 + $4) / 2 }' <<<"$r") click 1
}
item_enabled() { [ "$(e2e_field enabled "$(e2e_probe item "$1" "$2")")" = 1 ]; }
e2e_start "$ZANTHIC_SCR" /c
e2e_wait 30 dialog_line || e2e_fail "no window titled Zanthic Settings"
dlg=$(awk '{print $2}' <<<"$(dialog_line)")
sleep 1
click_item "$dlg" 1027
e2e_wait 10 item_enabled "$dlg" 1028 || e2e_fail "the custom text box stays disabled"
click_item "$dlg" 1028
sleep 0.3
# shellcheck disable=SC2086
wine "$E2E_BIN/e2e_send_input.exe" text $UNITS >/dev/null 2>&1 || e2e_fail "could not type the text"
sleep 2
click_item "$dlg" 1
e2e_wait 15 e2e_scr_gone || e2e_fail "OK did not end the configure mode"
reg="$E2E_TMP/saved.reg"
wine reg export "$ZANTHIC_SETTINGS_KEY" "$(e2e_winpath "$reg")" /y >/dev/null 2>&1 ||
    e2e_fail "could not export the settings"
# The export is UTF-16 text; the value's units in order, as hex.
stored=$(iconv -f UTF-16 -t UTF-8 "$reg" | tr -d '\r' | sed -n 's/^"CustomText"="\(.*\)"$/\1/p' | tr -d '\n' | iconv -f UTF-8 -t UTF-16BE |
    od -An -tx1 | tr -d ' \n' | sed 's/..../& /g; s/ $//')
e2e_note "typed $UNITS, stored $stored"
[ "$stored" = "$UNITS" ] || e2e_fail "the stored text is not the typed one"

echo "dpi dialog: all checks passed"
