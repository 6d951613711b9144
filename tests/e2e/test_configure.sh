#!/usr/bin/env bash
# The configure mode as the system starts it: "zanthic.scr /c" and
# "/c:<handle>" open the settings dialog with its preview animating; a
# colour chosen in it with the real mouse and keys and saved with OK is what
# the full-screen saver then draws; Cancel over a host window saves nothing
# and gives the host back.
source "$(dirname "$0")/e2e_lib.sh"

W=1024 H=768
e2e_use_virtual_desktop ZanthicConfigure "${W}x${H}"
SCR_WIN=$(e2e_winpath "$ZANTHIC_SCR")

# centre_of <probe line>: "x y" of its rectangle's centre.
centre_of() { e2e_field rect "$1" | awk -F, '{ printf "%d %d\n", ($1 + $3) / 2, ($2 + $4) / 2 }'; }
click_item() {  # <dialog> <id>
    local line
    line=$(e2e_probe item "$1" "$2") || e2e_fail "no control $2"
    # shellcheck disable=SC2046
    xdotool mousemove $(centre_of "$line") click 1
}
key() { wine "$E2E_BIN/e2e_send_input.exe" key "$1" >/dev/null 2>&1; }
dialog_line() { e2e_probe window "Zanthic Settings"; }
dialog_gone() { ! dialog_line >/dev/null; }
item_enabled() { [ "$(e2e_field enabled "$(e2e_probe item "$1" "$2")")" = 1 ]; }
# count_colour <png> <#rrggbb>: pixels of about that colour.
count_colour() {
    convert "$1" -fuzz 20% -fill white -opaque "$2" -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}
# shot_of <probe line> <png>: the screen inside that window's rectangle.
shot_of() {
    local r full="$E2E_TMP/full.$RANDOM.png"
    r=$(e2e_field rect "$1")
    e2e_screenshot "$full" || return 1
    awk -F, '{ printf "%dx%d+%d+%d\n", $3 - $1, $4 - $2, $1, $2 }' <<<"$r" |
        xargs -I{} convert "$full" -crop {} +repage "$2"
    rm -f "$full"
}
# preview_animates <what> <#rrggbb>: the dialog's preview clock draws in that
# colour and changes within a second.
preview_animates() {
    local preview red moved
    preview=$(e2e_probe item "$DLG" 0) || e2e_fail "$1: no preview window"
    sleep 1
    shot_of "$preview" "$E2E_TMP/p1.png"
    sleep 1
    shot_of "$preview" "$E2E_TMP/p2.png"
    red=$(count_colour "$E2E_TMP/p2.png" "$2")
    moved=$(compare -metric AE "$E2E_TMP/p1.png" "$E2E_TMP/p2.png" null: 2>&1 | awk '{print int($1)}')
    e2e_note "$1: preview $(e2e_field rect "$preview"): $red pixels of $2, $moved changed in a second"
    [ "$red" -gt 50 ] || e2e_fail "$1: the preview shows no clock"
    [ "$moved" -gt 0 ] || e2e_fail "$1: the preview does not animate"
}
open_dialog() {  # <args...>; sets DLG and DLG_LINE
    e2e_start "$ZANTHIC_SCR" "$@"
    e2e_wait 30 dialog_line || e2e_fail "$*: no window titled Zanthic Settings"
    DLG_LINE=$(dialog_line)
    DLG=$(awk '{print $2}' <<<"$DLG_LINE")
    e2e_note "$*: $DLG_LINE"
}

# 1. "/c": the dialog over the desktop, OK disabled, the preview animating
#    in the stored colours (red by default).
open_dialog /c
[ "$(e2e_field owner "$DLG_LINE")" = 0 ] || e2e_fail "/c: the dialog has an owner"
item_enabled "$DLG" 1 && e2e_fail "/c: OK is enabled before any change"
preview_animates "/c" '#ff0000'

# 2. The face colour from its palette with the mouse and the keys: the first
#    Down goes to the first cell, three more to row 3, three Rights to
#    "Bright green" (index 27); Return accepts it. Then OK.
click_item "$DLG" 1008
sleep 0.5
for k in 0x28 0x28 0x28 0x28 0x27 0x27 0x27; do key "$k"; done
key 0x0D
e2e_wait 10 item_enabled "$DLG" 1 || e2e_fail "OK not enabled by the colour"
click_item "$DLG" 1
e2e_wait 15 e2e_scr_gone || e2e_fail "OK did not end the configure mode"
e2e_wait 5 dialog_gone || e2e_fail "the dialog outlived its process"
for v in Color DateColor SecondHandColor; do
    wine reg query "$ZANTHIC_SETTINGS_KEY" /v "$v" 2>/dev/null | tr -d '\r' | grep -qi 'REG_BINARY *00FF0000' ||
        e2e_fail "$v not saved as green: $(wine reg query "$ZANTHIC_SETTINGS_KEY" /v "$v" 2>/dev/null | tr -d '\r')"
done
e2e_note "OK saved the colour chosen in the palette"

# 3. The full-screen saver draws what was saved: green on black, no red.
xdotool mousemove $((W / 2)) $((H / 2))
e2e_probe run 60000 "$SCR_WIN" /s >"$E2E_TMP/saver.txt" &
E2E_PIDS+=($!)
saver_green() {
    e2e_screenshot "$E2E_TMP/s.png" && [ "$(count_colour "$E2E_TMP/s.png" '#00ff00')" -gt 200 ]
}
e2e_wait 30 saver_green || e2e_fail "the saver does not draw the saved colour"
red=$(count_colour "$E2E_TMP/s.png" '#ff0000')
e2e_note "saver: $(count_colour "$E2E_TMP/s.png" '#00ff00') green pixels, $red red"
[ "$red" -lt 20 ] || e2e_fail "the saver still draws the old colour"
sleep 1
key 0x20
e2e_wait 15 e2e_scr_gone || e2e_fail "the saver did not end on a key"

# 4. "/c:<handle>": the dialog is owned by that window, which is disabled
#    while it runs; Cancel saves nothing and enables the host again.
HOST_FILE="$E2E_TMP/host.txt"
e2e_start "$E2E_BIN/e2e_host_window.exe" "$(e2e_winpath "$HOST_FILE")" 120
e2e_wait 30 test -s "$HOST_FILE" || e2e_fail "the host window did not appear"
HOST=$(tr -d '\r\n' <"$HOST_FILE")
before=$(wine reg query "$ZANTHIC_SETTINGS_KEY" 2>/dev/null | tr -d '\r' | sort)
for form in colon two-args; do
    if [ $form = colon ]; then open_dialog "/c:$HOST"; else open_dialog /c "$HOST"; fi
    [ "$(e2e_field owner "$DLG_LINE")" = "$HOST" ] || e2e_fail "$form: the dialog is not owned by the host"
    [ "$(e2e_field enabled "$(e2e_probe window "$HOST")")" = 0 ] || e2e_fail "$form: the host is enabled"
    preview_animates "$form" '#00ff00'  # in the colour saved above
    click_item "$DLG" 1005  # a change, then Cancel
    e2e_wait 10 item_enabled "$DLG" 1 || e2e_fail "$form: OK not enabled by a click"
    click_item "$DLG" 2
    e2e_wait 15 e2e_scr_gone || e2e_fail "$form: Cancel did not end the configure mode"
    [ "$(e2e_field enabled "$(e2e_probe window "$HOST")")" = 1 ] || e2e_fail "$form: the host stayed disabled"
    [ "$(wine reg query "$ZANTHIC_SETTINGS_KEY" 2>/dev/null | tr -d '\r' | sort)" = "$before" ] || e2e_fail "$form: Cancel wrote"
done
e2e_probe close "$HOST" >/dev/null
echo "configure: all checks passed"
