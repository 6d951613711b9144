#!/usr/bin/env bash
# The installer speaks the system's interface language, which Wine takes
# from LANG when its server starts: its first page, and our own texts on the
# licence page after it, in German, Japanese, Russian, Korean, Arabic and
# Hebrew; English where the system's language is none of the installer's. A
# picture of each first page is left beside the installer.
source "$(dirname "$0")/release_lib.sh"
release_prefix win32
shots=$(dirname "$ZANTHIC_INSTALLER")

# probe <args>: the probe in UTF-8, its command line too: under a locale the
# host lacks, Wine passes only ASCII arguments on.
probe() { LANG=C.UTF-8 LC_ALL=C.UTF-8 e2e_probe -u "$@"; }

# texts <hwnd>: the window's children and those of its page (the dialog
# inside it), read in UTF-8.
texts() {
    local out page
    out=$(probe children "$1") || return 1
    page=$(grep -m1 ' class=#32770 ' <<<"$out" | cut -d' ' -f2)
    [ -n "$page" ] && out+=$'\n'$(probe children "$page")
    printf '%s\n' "$out"
}
# expect_texts <hwnd> <what> <text>...: a control reads each text.
expect_texts() {
    local hwnd=$1 what=$2 all t
    shift 2
    all=$(texts "$hwnd") || e2e_fail "$what: the window is gone"
    for t in "$@"; do
        grep -qF "text=$t" <<<"$all" || e2e_fail "$what: no control reads \"$t\": $all"
    done
}

# check_language <locale> <name> <caption> <first-page text>...
#   -- <licence-page text>...: Setup started under that locale shows the
#   caption and first-page texts, then after Next the licence page's.
check_language() {
    local locale=$1 name=$2 caption=$3 setup hwnd rect first=() licence=()
    shift 3
    while [ $# -gt 0 ] && [ "$1" != -- ]; do first+=("$1"); shift; done
    shift
    licence=("$@")
    wineserver -k >/dev/null 2>&1
    wineserver -w
    # Through env: the host need not have the locale, and bash warns then.
    env LANG="$locale" LC_ALL="$locale" wine "$ZANTHIC_INSTALLER" >/dev/null 2>&1 &
    setup=$!
    E2E_PIDS+=($setup)
    e2e_wait 60 probe window "$caption" || e2e_fail "$name: no window titled \"$caption\""
    hwnd=$(probe window "$caption" | cut -d' ' -f2)
    sleep 1
    expect_texts "$hwnd" "$name, first page" "${first[@]}"
    rect=$(probe window "$hwnd" | sed -nE 's/.* rect=([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+)$/\1 \2 \3 \4/p')
    read -r l t r b <<<"$rect"
    e2e_screenshot "$E2E_TMP/root.png" && convert "$E2E_TMP/root.png" -crop "$((r - l))x$((b - t))+$l+$t" +repage \
        "$shots/setup-first-page-$name.png" || e2e_fail "$name: no picture of the first page"
    # Next, by a click on it, to the licence page.
    rect=$(probe item "$hwnd" 1 | sed -nE 's/.* rect=([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+)$/\1 \2 \3 \4/p')
    read -r l t r b <<<"$rect"
    xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
    licence_shown() { texts "$hwnd" | grep -qF "text=${licence[0]}"; }
    e2e_wait 15 licence_shown || e2e_fail "$name: Next did not show the licence page: $(texts "$hwnd")"
    expect_texts "$hwnd" "$name, licence page" "${licence[@]}"
    e2e_note "$name: \"$caption\", its first page and licence page in $locale ($shots/setup-first-page-$name.png)"
    wineserver -k >/dev/null 2>&1
    wait "$setup" 2>/dev/null || true
}

check_language de_DE.UTF-8 German "Installation von Zanthic Screen Saver" \
    "Willkommen zur Installation" "&Weiter >" "Abbrechen" -- \
    "Lizenz" "Die Bedingungen, unter denen Zanthic Screen Saver freie Software ist." \
    "Zanthic Screen Saver ist freie Software unter der MIT-Lizenz:" \
    "Sie müssen nichts akzeptieren, um es zu installieren: Die Lizenz sagt, was Sie damit tun dürfen."
check_language ja_JP.UTF-8 Japanese "Zanthic Screen Saver セットアップ" \
    "Zanthic Screen Saver セットアップへようこそ" "次へ(&N) >" "キャンセル" -- \
    "ライセンス" "Zanthic Screen Saver は MIT ライセンスのフリー ソフトウェアです:"
check_language ru_RU.UTF-8 Russian "Установка Zanthic Screen Saver" "Отмена" -- \
    "Лицензия" "Zanthic Screen Saver — свободная программа под лицензией MIT:"
check_language ko_KR.UTF-8 Korean "Zanthic Screen Saver 설치" "다음 >" "취소" -- \
    "라이선스" "Zanthic Screen Saver은(는) MIT 라이선스의 자유 소프트웨어입니다:"
# Laid out right to left by their language files.
check_language ar_SA.UTF-8 Arabic "تنصيب Zanthic Screen Saver" "ال&تالي >" "إلغاء" -- \
    "الترخيص" "Zanthic Screen Saver برنامج حر بترخيص MIT:"
check_language he_IL.UTF-8 Hebrew "התקנת Zanthic Screen Saver" "ה&בא >" "ביטול" -- \
    "רישיון" "Zanthic Screen Saver היא תוכנה חופשית ברישיון MIT:"
# Polish is not among the installer's languages.
check_language pl_PL.UTF-8 English "Zanthic Screen Saver Setup" \
    "Welcome to Zanthic Screen Saver Setup" "&Next >" "Cancel" -- \
    "Licence" "The terms under which Zanthic Screen Saver is free software." \
    "Zanthic Screen Saver is free software under the MIT licence:" \
    "You need not accept anything to install it: the licence tells what you may do with it."
