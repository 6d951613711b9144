#!/usr/bin/env bash
# The installer on 64-bit Windows (a 64-bit prefix with its 32-bit part),
# run silently as administrators deploy it: an older version first, then
# this one over it, then the uninstaller, then once more with the settings.
source "$(dirname "$0")/release_lib.sh"
release_prefix win64

# What the user had before: another screen saver, and settings of ours.
wine reg add "$DESKTOP_KEY" /v SCRNSAVE.EXE /d 'C:\windows\system32\other.scr' /f >/dev/null 2>&1
e2e_set_setting Face REG_DWORD 1
wine reg add 'HKCU\Software\Brindlewick' /v Other /d keep /f >/dev/null 2>&1

# An older version of the installer, its savers marked so that the upgrade
# can be seen replacing them.
old=$E2E_TMP/old
mkdir -p "$old/i686" "$old/x86_64"
for arch in i686 x86_64; do
    src=ZANTHIC_SCR_${arch^^}
    { cat "${!src}"; printf 'older-%s' "$arch"; } >"$old/$arch/zanthic.scr"
done
"$MAKENSIS" -V1 -DVERSION=0.9.0.0 -DSCR_I686="$old/i686/zanthic.scr" -DSCR_X86_64="$old/x86_64/zanthic.scr" \
    -DOUTFILE="$old/zanthic-0.9.0.0-setup.exe" "$(dirname "$0")/../../release/zanthic.nsi" >/dev/null ||
    e2e_fail "could not make the older installer"

# 1. The older version, asked to become the current screen saver.
run_setup "$old/zanthic-0.9.0.0-setup.exe" /S /CURRENT
expect_file "$SCR_NATIVE" "$old/x86_64/zanthic.scr" "older install"
expect_file "$SCR_WOW64" "$old/i686/zanthic.scr" "older install"
expect_value "$UNINSTALL_KEY" DisplayVersion 0.9.0.0 "older install"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE "$SCR_NATIVE" "older install /CURRENT"
expect_value "$PRODUCT_KEY\\Setup" PreviousScreenSaver 'C:\windows\system32\other.scr' "older install"

# 2. This version over it, silently and without /CURRENT: an upgrade in place.
run_setup "$ZANTHIC_INSTALLER" /S
expect_file "$SCR_NATIVE" "$ZANTHIC_SCR_X86_64" "upgrade: the 64-bit system folder"
expect_file "$SCR_WOW64" "$ZANTHIC_SCR_I686" "upgrade: the 32-bit system folder"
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
[ -f "$(unix_of "$dir\\uninstall.exe")" ] && [ -f "$(unix_of "$dir\\LICENSE.txt")" ] || e2e_fail "no uninstaller or licence in $dir"
[ "$(ls "$(unix_of "$dir")" | wc -l)" -eq 2 ] || e2e_fail "upgrade: $dir holds $(ls "$(unix_of "$dir")")"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE "$SCR_NATIVE" "upgrade keeps the current screen saver"
expect_value "$PRODUCT_KEY\\Setup" PreviousScreenSaver 'C:\windows\system32\other.scr' "upgrade"
e2e_note "upgraded 0.9.0.0 to $ZANTHIC_VERSION in place, $size KB"

# 3. The installed savers, as the system starts them.
check_run_saver "$SCR_NATIVE"
check_preview "$SCR_NATIVE"
check_configure "$SCR_NATIVE"
check_run_saver "$SCR_WOW64"

# 4. The uninstaller, silently: files and entry gone, the previous screen
#    saver back, the user's settings kept.
uninstall /S
for f in "$SCR_NATIVE" "$SCR_WOW64"; do [ ! -e "$(unix_of "$f")" ] || e2e_fail "uninstall left $f"; done
[ ! -e "$(unix_of "$dir")" ] || e2e_fail "uninstall left $dir"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE 'C:\windows\system32\other.scr' "uninstall restores the previous saver"
expect_value "$PRODUCT_KEY\\Settings2" Face 0x1 "uninstall keeps the settings"
! reg_key_exists "$PRODUCT_KEY\\Setup" || e2e_fail "uninstall left the installer's own key"

# 5. Installed again without /CURRENT, the current screen saver is left as
#    it is; uninstalled with /REMOVESETTINGS, the settings go and nothing else.
run_setup "$ZANTHIC_INSTALLER" /S
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE 'C:\windows\system32\other.scr' "silent install without /CURRENT"
uninstall /S /REMOVESETTINGS
! reg_key_exists "$PRODUCT_KEY" || e2e_fail "/REMOVESETTINGS left the settings"
expect_value 'HKCU\Software\Brindlewick' Other keep "/REMOVESETTINGS removes only the saver's own"
expect_value "$DESKTOP_KEY" SCRNSAVE.EXE 'C:\windows\system32\other.scr' "uninstall of a saver that is not the current one"
e2e_note "uninstalled with and without the settings"
