#!/usr/bin/env bash
# The installer on 32-bit Windows (a 32-bit-only prefix), taken through its
# pages as a user would: the i686 saver in the system folder, made the
# current screen saver where there was none; the uninstaller through its
# pages, after which all is gone and there is no screen saver again.
source "$(dirname "$0")/release_lib.sh"
release_prefix win32

wine reg delete "$DESKTOP_KEY" /v SCRNSAVE.EXE /f >/dev/null 2>&1
walk_pages "Zanthic Screen Saver Setup" 4 "$ZANTHIC_INSTALLER"
expect_file "$SCR_NATIVE" "$ZANTHIC_SCR_I686" "32-bit install"
[ ! -e "$WINEPREFIX/drive_c/windows/syswow64" ] || e2e_fail "a syswow64 folder in a 32-bit prefix"
dir='C:\Program Files\Zanthic Screen Saver'
[ "$(ls "$(unix_of "$dir")" | tr '\n' ' ')" = "CHANGELOG.txt LICENSE.txt README.txt uninstall.dat uninstall.exe " ] ||
    e2e_fail "32-bit install: $dir holds $(ls "$(unix_of "$dir")")"
expect_value "$UNINSTALL_KEY" DisplayVersion "$ZANTHIC_VERSION" "32-bit entry"
expect_value "$UNINSTALL_KEY" UninstallString "\"$dir\\uninstall.exe\"" "32-bit entry"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE "$SCR_NATIVE" "32-bit install, the components page's default"

check_run_saver "$SCR_NATIVE"

# The entry's uninstall, interactively: done when it returns.
walk_pages "Zanthic Screen Saver Uninstall" 3 "C:\\Program Files\\Zanthic Screen Saver\\uninstall.exe"
uninstalled "$(unix_of "$dir")" || e2e_fail "the uninstaller returned with $(ls "$(unix_of "$dir")" 2>/dev/null) left"
[ ! -e "$(unix_of "$SCR_NATIVE")" ] || e2e_fail "uninstall left the saver"
expect_no_value "$DESKTOP_KEY" SCRNSAVE.EXE "no screen saver before, none after"
