#!/usr/bin/env bash
# The settings dialog speaks the user's interface language, which Wine takes
# from LANG when its server starts: with the server started under German,
# "zanthic.scr /c" opens the dialog in German. The server is started again in
# the suite's own language afterwards, for the tests that follow.
source "$(dirname "$0")/e2e_lib.sh"

restart_server() { wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1; }
finish() { e2e_cleanup; restart_server; }
trap finish EXIT

restart_server
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
e2e_start "$ZANTHIC_SCR" /c
e2e_wait 30 e2e_probe window "Zanthic-Einstellungen" || e2e_fail "no window titled Zanthic-Einstellungen"
dlg=$(e2e_probe window "Zanthic-Einstellungen" | awk '{print $2}')
sleep 1
children=$(e2e_probe children "$dlg")
for text in "Abbrechen" "Zifferblatt" "Bei Mausbewegung beenden" "Datum in meiner Sprache" "Schnell"; do
    grep -qF "text=$text" <<<"$children" || e2e_fail "no control reads \"$text\""
    e2e_note "a control reads \"$text\""
done
grep -qF "text=Cancel" <<<"$children" && e2e_fail "a control still reads \"Cancel\""
e2e_probe close "$dlg" >/dev/null
e2e_wait 15 e2e_scr_gone || e2e_fail "the dialog did not close"
e2e_note "the dialog opened in German and closed"
