#!/usr/bin/env bash
# The installer on 64-bit Windows (a 64-bit prefix with its 32-bit part),
# run as administrators deploy it: an older version first, then this one
# over it while the old savers are in use (interactively, then silently),
# then the uninstaller, then once more with the settings.
source "$(dirname "$0")/release_lib.sh"
release_prefix win64

# What the user had before: another screen saver, and settings of ours.
wine reg add "$DESKTOP_KEY" /v SCRNSAVE.EXE /d 'C:\windows\system32\other.scr' /f >/dev/null 2>&1
e2e_set_setting Face REG_DWORD 1
wine reg add "$ZANTHIC_COMPANY_KEY" /v Other /d keep /f >/dev/null 2>&1

# An older version of the installer, its savers marked so that the upgrade
# can be seen replacing them.
old=$E2E_TMP/old
mkdir -p "$old/i686" "$old/x86_64"
for arch in i686 x86_64; do
    src=ZANTHIC_SCR_${arch^^}
    { cat "${!src}"; printf 'older-%s' "$arch"; } >"$old/$arch/zanthic.scr"
done
make_installer 0.9.0 "$old/i686/zanthic.scr" "$old/x86_64/zanthic.scr" "$old/zanthic-0.9.0-setup.exe"

# 1. The older version, asked to become the current screen saver.
run_setup "$old/zanthic-0.9.0-setup.exe" /S /CURRENT
expect_file "$SCR_NATIVE" "$old/x86_64/zanthic.scr" "older install"
expect_file "$SCR_WOW64" "$old/i686/zanthic.scr" "older install"
expect_value "$UNINSTALL_KEY" DisplayVersion 0.9.0 "older install"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE "$SCR_NATIVE" "older install /CURRENT"
expect_value "$ZANTHIC_PRODUCT_KEY\\Setup" PreviousScreenSaver 'C:\windows\system32\other.scr' "older install"
# Written to the profile of the desktop's user, here the same as Setup's.
sid=$(wine reg query 'HKU' 2>/dev/null | tr -d '\r' | grep -oE 'S-1-5-21-[0-9-]+$' | head -1)
expect_value "HKU\\$sid\\Control Panel\\Desktop" SCRNSAVE.EXE "$SCR_NATIVE" "older install, the user's own profile"

# 2. This version while the old savers are in use: the 64-bit one's
#    settings open, the 32-bit one previewed in another program's window.
e2e_start "$SCR_NATIVE" /c
e2e_wait 30 e2e_probe window "Zanthic Settings" || e2e_fail "the settings dialog did not open"
hostfile=$E2E_TMP/host.txt
e2e_start "$E2E_BIN/e2e_host_window.exe" "$(e2e_winpath "$hostfile")" 120
e2e_wait 30 test -s "$hostfile" || e2e_fail "the host window did not appear"
e2e_start "$SCR_WOW64" /p "$(tr -d '\r\n' <"$hostfile")"
wow64_running() { [ -n "$(wine_env_pids 'syswow64.zanthic\.scr')" ]; }
e2e_wait 30 wow64_running || e2e_fail "no preview of $SCR_WOW64"
sleep 2

# 2a. Interactively Setup ends the preview, says what else holds the file,
#     and Cancel changes nothing.
cancel_setup_message "$ZANTHIC_INSTALLER" "in use" \
    "Zanthic Screen Saver is in use.*the settings of Zanthic Screen Saver are open"
rc=$?
[ "$rc" -ne 0 ] || e2e_fail "in use, cancelled: Setup ended with exit code 0"
expect_file "$SCR_NATIVE" "$old/x86_64/zanthic.scr" "in use, cancelled"
expect_file "$SCR_WOW64" "$old/i686/zanthic.scr" "in use, cancelled"
expect_value "$UNINSTALL_KEY" DisplayVersion 0.9.0 "in use, cancelled"
e2e_note "in use, interactive: the preview ended, told what else holds the file; Cancel (exit code $rc) left 0.9.0 as it was"

! wow64_running || e2e_fail "in use, interactive: the preview still runs"

# 2b. Silently: the preview is ended and its saver replaced; the one with its
#     settings open is replaced at the next restart, and the exit code says so.
e2e_start "$SCR_WOW64" /p "$(tr -d '\r\n' <"$hostfile")"
e2e_wait 30 wow64_running || e2e_fail "no preview of $SCR_WOW64"
sleep 2
# 3010, of which a Unix exit status keeps the low byte.
SETUP_CODE=$((3010 % 256)) run_setup "$ZANTHIC_INSTALLER" /S
! wow64_running || e2e_fail "in use, silent: the preview still runs"
# Each saver is new or waits for the restart. (Wine lets some running images
# be deleted and keeps an ended process's image locked until its parent
# reaps it, so which one waits is Wine's choice.)
pending=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null)
waiting=0
for f in "$SCR_NATIVE" "$SCR_WOW64"; do
    name=$(basename "$(dirname "$(unix_of "$f")")")
    if grep -qi "$name\\\\zanthic\.scr\.new" <<<"$pending"; then
        waiting=$((waiting + 1))
    elif [ "$f" = "$SCR_NATIVE" ]; then
        expect_file "$f" "$ZANTHIC_SCR_X86_64" "in use, silent: neither replaced nor waiting"
    else
        expect_file "$f" "$ZANTHIC_SCR_I686" "in use, silent: neither replaced nor waiting"
    fi
done
[ "$waiting" -gt 0 ] || e2e_fail "in use, silent: exit code 3010 with nothing left for the restart"
dlg=$(e2e_probe window "Zanthic Settings" | cut -d' ' -f2)
e2e_probe close "$dlg" || e2e_fail "could not close the dialog"
e2e_wait 15 e2e_scr_gone || e2e_fail "the settings did not end"
e2e_probe close "$(tr -d '\r\n' <"$hostfile")" || e2e_fail "could not close the host window"
wineboot -r >/dev/null 2>&1
wineserver -w
expect_file "$SCR_NATIVE" "$ZANTHIC_SCR_X86_64" "in use, silent: after the restart"
expect_file "$SCR_WOW64" "$ZANTHIC_SCR_I686" "in use, silent: after the restart"
e2e_note "in use, silent: exit code 3010, the preview ended, what was in use replaced at the restart"

# 3. After the restart: an upgrade in place, the new entry and files.
dir='C:\Program Files\Zanthic Screen Saver'
expect_value "$UNINSTALL_KEY" DisplayName "Zanthic Screen Saver" "entry"
expect_value "$UNINSTALL_KEY" Publisher "Brindlewick, Inc." "entry"
expect_value "$UNINSTALL_KEY" DisplayVersion "$ZANTHIC_VERSION" "upgrade"
expect_value "$UNINSTALL_KEY" InstallLocation "$dir" "entry"
expect_value "$UNINSTALL_KEY" DisplayIcon "$dir\\uninstall.exe,0" "entry"
expect_value "$UNINSTALL_KEY" UninstallString "\"$dir\\uninstall.exe\"" "entry"
expect_value "$UNINSTALL_KEY" QuietUninstallString "\"$dir\\uninstall.exe\" /S" "entry"
size=$(($(reg_value "$UNINSTALL_KEY" EstimatedSize)))
files=$((($(stat -c %s "$ZANTHIC_SCR_I686") + $(stat -c %s "$ZANTHIC_SCR_X86_64")) / 1024))
[ "$size" -ge "$files" ] && [ "$size" -le $((files + 1024)) ] || e2e_fail "entry: size $size KB for $files KB of savers"
! reg_key_exists "$UNINSTALL_KEY" /reg:32 || e2e_fail "entry: written to the 32-bit view as well"
expect_value "$UNINSTALL_KEY" Contact "saver@brindlewick.example" "entry"
expect_value "$UNINSTALL_KEY" Readme "$dir\\README.txt" "entry"
[ "$(ls "$(unix_of "$dir")" | tr '\n' ' ')" = "CHANGELOG.txt LICENSE.txt README.txt uninstall.dat uninstall.exe " ] ||
    e2e_fail "upgrade: $dir holds $(ls "$(unix_of "$dir")")"
for f in LICENSE.txt README.txt CHANGELOG.txt; do
    cmp -s "$(unix_of "$dir\\$f")" "$ZANTHIC_TEXTS/$f" || e2e_fail "$f is not the Windows text"
    ! grep -qv $'\r$' "$(unix_of "$dir\\$f")" || e2e_fail "$f has lines without CRLF"
done
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE "$SCR_NATIVE" "upgrade keeps the current screen saver"
expect_value "$ZANTHIC_PRODUCT_KEY\\Setup" PreviousScreenSaver 'C:\windows\system32\other.scr' "upgrade"
e2e_note "upgraded 0.9.0 to $ZANTHIC_VERSION in place, $size KB"

# The older version over this one warns first; Cancel keeps this one.
cancel_setup_message "$old/zanthic-0.9.0-setup.exe" downgrade \
    "Zanthic Screen Saver $ZANTHIC_VERSION is installed, which is newer than this version, 0.9.0"
expect_value "$UNINSTALL_KEY" DisplayVersion "$ZANTHIC_VERSION" "downgrade cancelled"
expect_file "$SCR_NATIVE" "$ZANTHIC_SCR_X86_64" "downgrade cancelled"
e2e_note "downgrade: warned, Cancel kept $ZANTHIC_VERSION"

# 4. The installed savers, as the system starts them.
check_run_saver "$SCR_NATIVE"
check_preview "$SCR_NATIVE"
check_configure "$SCR_NATIVE"
check_run_saver "$SCR_WOW64"

# 5. The uninstaller, silently: files and entry gone, the previous screen
#    saver back, the user's settings kept.
uninstall /S
for f in "$SCR_NATIVE" "$SCR_WOW64"; do [ ! -e "$(unix_of "$f")" ] || e2e_fail "uninstall left $f"; done
[ ! -e "$(unix_of "$dir")" ] || e2e_fail "uninstall left $dir"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE 'C:\windows\system32\other.scr' "uninstall restores the previous saver"
expect_value "$ZANTHIC_PRODUCT_KEY\\Settings2" Face 0x1 "uninstall keeps the settings"
! reg_key_exists "$ZANTHIC_PRODUCT_KEY\\Setup" || e2e_fail "uninstall left the installer's own key"

# 6. Installed again without /CURRENT, the current screen saver is left as
#    it is; removed by the entry's quiet uninstall with /REMOVESETTINGS, all
#    is gone when it returns: the settings and nothing else of the user's.
run_setup "$ZANTHIC_INSTALLER" /S
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE 'C:\windows\system32\other.scr' "silent install without /CURRENT"
uninstall_quiet /REMOVESETTINGS
for f in "$SCR_NATIVE" "$SCR_WOW64"; do [ ! -e "$(unix_of "$f")" ] || e2e_fail "quiet uninstall left $f"; done
! reg_key_exists "$ZANTHIC_PRODUCT_KEY" || e2e_fail "/REMOVESETTINGS left the settings"
# A deployment script that installs again at once keeps what it installed.
run_setup "$ZANTHIC_INSTALLER" /S
sleep 3
expect_file "$SCR_NATIVE" "$ZANTHIC_SCR_X86_64" "installed again at once"
expect_file "$SCR_WOW64" "$ZANTHIC_SCR_I686" "installed again at once"
expect_value "$UNINSTALL_KEY" DisplayVersion "$ZANTHIC_VERSION" "installed again at once"
uninstall /S
! reg_key_exists "$ZANTHIC_PRODUCT_KEY" || e2e_fail "/REMOVESETTINGS left the settings"
expect_value "$ZANTHIC_COMPANY_KEY" Other keep "/REMOVESETTINGS removes only the saver's own"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE 'C:\windows\system32\other.scr' "uninstall of a saver that is not the current one"
e2e_note "uninstalled with and without the settings"

# 7. 64-bit Vista cannot start the 64-bit saver (its header asks for Windows
#    7): the 32-bit one goes into both folders and runs from the 64-bit one.
wine reg add 'HKCU\Software\Wine' /v Version /d vista /f >/dev/null 2>&1
run_setup "$ZANTHIC_INSTALLER" /S
expect_file "$SCR_NATIVE" "$ZANTHIC_SCR_I686" "64-bit Vista"
expect_file "$SCR_WOW64" "$ZANTHIC_SCR_I686" "64-bit Vista"
check_run_saver "$SCR_NATIVE"
# As the quiet uninstall of earlier versions named it, the folder last.
uninstall /S "_?=$dir"
for f in "$SCR_NATIVE" "$SCR_WOW64"; do [ ! -e "$(unix_of "$f")" ] || e2e_fail "64-bit Vista: uninstall left $f"; done
wine reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1
e2e_note "64-bit Vista: the 32-bit saver in both system folders, uninstalled"
