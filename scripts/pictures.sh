#!/usr/bin/env bash
# Regenerates the pictures of docs/images from the built 64-bit saver, under
# a private Xvfb and Wine prefix: the clock in its default look and in three
# others, the installer's first page, the settings dialog, the colour
# palette open, an animated picture of the clock trailing a moving pointer,
# and the web page in headless Chromium. The saver (and the page) sees a
# fixed moment (17 May 2024, 10:09:30, through faketime), so the pictures
# show the same time each run.
#   ZANTHIC_BUILD   build root (default <repo>/build)
source "$(dirname "$0")/prologue.sh"

build=$build_root/x86_64
out=$root/docs/images
# Only the saver, the probe that finds the dialog's windows, and the dialog's
# tests, which photograph it under a high-contrast scheme; the installer
# from it and the i686 saver.
zanthic_configure_build x86_64 "$build" -- zanthic e2e_probe config_tests || exit 1
zanthic_configure_build i686 "$build_root/i686" -- zanthic || exit 1
zanthic_configure_installer "$build_root/i686" "$build" "$build_root/installer" || exit 1
setup=$(ls "$build_root"/installer/zanthic-*-setup.exe)
scr=$build/app/zanthic.scr
probe=$build/tests/e2e/e2e_probe.exe
W=1024 H=768

tmp=$(mktemp -d /tmp/zanthic-pictures.XXXXXX)
cleanup() { wine_env_cleanup; rm -rf "$tmp"; }
trap cleanup EXIT
wine_env_start_xvfb "${W}x${H}x24" || exit 1
wine_env_make_prefix
wine reg add 'HKCU\Software\Wine\AppDefaults\zanthic.scr\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
mkdir -p "$out"

# The saver's own clock only: the 32-bit parts of Wine find no 32-bit
# faketime library, which is harmless, so their complaint is dropped.
at_fixed_time() {
    FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2024-05-17 10:09:30' "$@" 2>/dev/null
}
# settings <name> <type> <data> ...: the saver's settings, only these. A
# custom text must be one the dialog can store (40 characters at most).
settings() {
    wine reg delete "$ZANTHIC_SETTINGS_KEY" /f >/dev/null 2>&1
    while [ $# -ge 3 ]; do
        if [ "$1" = CustomText ] && [ ${#3} -gt 40 ]; then
            echo "custom text of ${#3} characters, more than the dialog stores: $3" >&2
            exit 1
        fi
        wine reg add "$ZANTHIC_SETTINGS_KEY" /v "$1" /t "$2" /d "$3" /f >/dev/null 2>&1
        shift 3
    done
}
# logfont <height> <weight> <face>: the stored form of a font (LOGFONTA,
# little-endian), antialiased.
logfont() {
    le32() { printf '%08x' $(($1 & 0xffffffff)) | sed -E 's/(..)(..)(..)(..)/\4\3\2\1/'; }
    printf '%s%s%s%s%s' "$(le32 "$1")" "$(le32 0)" "$(le32 0)" "$(le32 0)" "$(le32 "$2")"
    printf '00000000''00000400'
    printf '%s' "$3" | od -An -tx1 | tr -d ' \n'
    printf '%0*d' $(((32 - ${#3}) * 2)) 0
}
wait_for() {  # <seconds> <command...>
    local end=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.2
    done
}
lit_pixels() {
    import -window root "$tmp/probe.png" 2>/dev/null &&
        convert "$tmp/probe.png" -threshold 10% -format '%[fx:int(mean*w*h)]' info:
}
drawn() { [ "$(lit_pixels)" -gt 500 ]; }
saver_gone() { [ -z "$(wine_env_pids 'zanthic\.scr')" ]; }

start_saver() {
    xdotool mousemove $((W / 2)) $((H / 2))
    at_fixed_time wine "$scr" /s >/dev/null &
    wait_for 30 drawn || { echo "the saver drew nothing" >&2; exit 1; }
    # The chain of glyphs settles and the rotating ring fills in.
    sleep 4
}
stop_saver() {
    xdotool click 1
    wait_for 15 saver_gone || { echo "the saver did not end" >&2; exit 1; }
}

# shot <file> <width>x<height> <settings...>: the part of the screen with the
# saver running that is around the clock, that size.
shot() {
    local file=$1 w=${2%x*} h=${2#*x}; shift 2
    settings "$@"
    start_saver
    import -window root -crop "${w}x$h+$((W / 2 - w / 2))+$((H / 2 - h / 2))" +repage "$out/$file"
    stop_saver
    echo "$out/$file"
}

# Colours are stored as red, green, blue and a zero byte. The first picture
# is the README's first sight: the default look but for a large font
# (Tahoma, 52 pixels, bold), the clock filling it; then the default look.
shot clock-date-ring.png 640x480 Font REG_BINARY "$(logfont -52 700 Tahoma)"
shot clock-default.png 320x240
shot clock-left-to-right.png 320x240 ForceLeftToRight REG_DWORD 1 UseCustomText REG_DWORD 1 \
    CustomText REG_SZ 'Time, told in text  -  Zanthic  -  ' \
    Color REG_BINARY f0f0f000 DateColor REG_BINARY ffa02000 SecondHandColor REG_BINARY ffa02000
shot clock-roman.png 320x240 Face REG_DWORD 1 Color REG_BINARY ffd70000 DateColor REG_BINARY 40a0ff00 \
    SecondHandColor REG_BINARY ffffff00

# The clock trailing the pointer along a loop, the part of the screen it
# covers. The screenshots hold no pointer, so each frame gets a drawn arrow
# where the pointer was; the frames play at the pace they were taken.
settings Color REG_BINARY 40ff8000 DateColor REG_BINARY 40a0ff00 SecondHandColor REG_BINARY ffffff00 \
    Font REG_BINARY "$(logfont -22 700 Tahoma)"
start_saver
n=48 frames=() t0=$(date +%s%3N)
for i in $(seq 0 $((n - 1))); do
    read -r x y < <(awk -v i="$i" -v n=$n -v w=$W -v h=$H 'BEGIN {
        t = i / n * 2 * 3.14159265; printf "%d %d\n", w / 2 + 190 * sin(t), h / 2 + 90 * sin(2 * t) }')
    xdotool mousemove "$x" "$y"
    sleep 0.05
    import -window root "$tmp/frame$i.png"
    frames+=("$tmp/frame$i.png" "$x" "$y")
done
delay=$((($(date +%s%3N) - t0) / n / 10))
stop_saver
crop_x=$((W / 2 - 320)) crop_y=$((H / 2 - 200))
set -- "${frames[@]}"
while [ $# -gt 0 ]; do
    f=$1 x=$(($2 - crop_x)) y=$(($3 - crop_y))
    shift 3
    convert "$f" -crop "640x400+$crop_x+$crop_y" +repage -fill white -stroke black -strokewidth 1 \
        -draw "polygon $x,$y $x,$((y + 17)) $((x + 4)),$((y + 13)) $((x + 7)),$((y + 20)) $((x + 10)),$((y + 19)) $((x + 7)),$((y + 12)) $((x + 12)),$((y + 12))" \
        "$f"
done
convert -delay "$delay" -loop 0 $(seq -f "$tmp/frame%g.png" 0 $((n - 1))) -colors 64 -layers Optimize "$out/clock-trail.gif"
echo "$out/clock-trail.gif"

# The installer's first page, where it was put on the screen.
wine "$setup" >/dev/null 2>&1 &
if ! wait_for 60 wine "$probe" window "Zanthic Screen Saver Setup"; then
    echo "the installer showed no first page" >&2
    exit 1
fi
sleep 2
read -r l t r b < <(wine "$probe" window "Zanthic Screen Saver Setup" | tr -d '\r' |
    sed -nE 's/.* rect=(-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)$/\1 \2 \3 \4/p')
import -window root -crop "$((r - l))x$((b - t))+$l+$t" +repage "$out/setup-welcome.png"
echo "$out/setup-welcome.png"
for pid in $(wine_env_pids -i 'zanthic-[0-9.]+-setup\.exe'); do kill "$pid"; done
wait_for 15 sh -c '! wine "$0" window "Zanthic Screen Saver Setup"' "$probe" ||
    { echo "the installer did not end" >&2; exit 1; }

# The settings dialog, and the palette of its face-colour picker. Outside
# the windows the screen is black, so a trimmed screenshot is the windows.
settings
at_fixed_time wine "$scr" /c >/dev/null &
dialog_title='Zanthic Settings'
if ! wait_for 20 wine "$probe" window "$dialog_title"; then
    echo "skipped settings-dialog.png and colour-palette.png: this build's /c shows no settings dialog" >&2
    exit 0
fi
sleep 3
import -window root -trim +repage "$out/settings-dialog.png"
echo "$out/settings-dialog.png"

# A click on the picker's middle, found on the screen through its id.
hwnd=$(wine "$probe" window "$dialog_title" | cut -d' ' -f2)
id=$(sed -nE 's/^#define IDC_FACE_COLOUR ([0-9]+).*/\1/p' "$root/res/resource.h")
read -r l t r b < <(wine "$probe" item "$hwnd" "$id" | tr -d '\r' |
    sed -nE 's/.* rect=(-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+).*/\1 \2 \3 \4/p')
[ -n "${b:-}" ] || { echo "no face-colour picker in the dialog" >&2; exit 1; }
xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
sleep 2
import -window root -trim +repage "$out/colour-palette.png"
echo "$out/colour-palette.png"
xdotool key Escape

# The dialog in each language it speaks, as its language test shows it, with
# the caption and menu fonts of that language's Windows.
for lang in de fr es it pt-BR ru ja zh-CN ko ar he; do
    wine_env_system_fonts "$lang"
    (cd "$build/tests/config" && ZANTHIC_PICTURES="$(winepath -w "$tmp")" wine config_tests.exe \
        --gtest_filter='*TheDialogShowsItsTextsInTheLanguageItSpeaks*' >/dev/null 2>&1) ||
        { echo "the dialog's language test failed" >&2; exit 1; }
    convert "$tmp/settings-dialog-$lang.bmp" -alpha off "$out/settings-dialog-$lang.png" &&
        echo "$out/settings-dialog-$lang.png"
done
wine_env_system_fonts en

# The dialog and its open palette under a high-contrast scheme, as the
# dialog's test shows them: the scheme's colours and the classic look such a
# scheme brings (this system cannot switch the scheme itself).
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d 0 /f >/dev/null 2>&1
(cd "$build/tests/config" && ZANTHIC_PICTURES="$(winepath -w "$tmp")" wine config_tests.exe \
    --gtest_filter='*HighContrast*' >/dev/null 2>&1) || { echo "the high-contrast dialog test failed" >&2; exit 1; }
for name in settings-dialog-high-contrast colour-palette-high-contrast; do
    convert "$tmp/$name.bmp" -alpha off "$out/$name.png" && echo "$out/$name.png"
done

# The web page in headless Chromium, at the same moment.
zanthic_configure_web "$build_root/web" -- site >/dev/null || exit 1
node "$root/web/tests/picture.js" "$build_root/web/site" "$out/clock-web.png" && echo "$out/clock-web.png"
