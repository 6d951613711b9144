#!/usr/bin/env bash
# The installer on 32-bit Windows (a 32-bit-only prefix): the i686 saver in
# the system folder, made the current screen saver where there was none,
# and none again after the uninstaller.
source "$(dirname "$0")/release_lib.sh"
release_prefix win32

wine reg delete "$DESKTOP_KEY" /v SCRNSAVE.EXE /f >/dev/null 2>&1
run_setup "$ZANTHIC_INSTALLER" /S /CURRENT
expect_file "$SCR_NATIVE" "$ZANTHIC_SCR_I686" "32-bit install"
[ ! -e "$WINEPREFIX/drive_c/windows/syswow64" ] || e2e_fail "a syswow64 folder in a 32-bit prefix"
dir='C:\Program Files\Zanthic Screen Saver'
expect_value "$UNINSTALL_KEY" DisplayVersion "$ZANTHIC_VERSION" "32-bit entry"
expect_value "$UNINSTALL_KEY" UninstallString "\"$dir\\uninstall.exe\"" "32-bit entry"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE "$SCR_NATIVE" "32-bit install /CURRENT"

check_run_saver "$SCR_NATIVE"

uninstall /S
[ ! -e "$(unix_of "$SCR_NATIVE")" ] || e2e_fail "uninstall left the saver"
[ ! -e "$(unix_of "$dir")" ] || e2e_fail "uninstall left $dir"
expect_no_value "$DESKTOP_KEY" SCRNSAVE.EXE "no screen saver before, none after"
