#!/usr/bin/env bash
# Installs what building and testing need, when it is missing (Debian).
set -euo pipefail

need=()
have() { command -v "$1" >/dev/null 2>&1; }
pkg_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

have i686-w64-mingw32-g++-win32 || need+=(g++-mingw-w64-i686-win32)
have x86_64-w64-mingw32-g++-win32 || need+=(g++-mingw-w64-x86-64-win32)
have cmake || need+=(cmake)
have ninja || need+=(ninja-build)
have wine || need+=(wine)
pkg_installed wine64 || need+=(wine64)
pkg_installed wine32:i386 || need+=(wine32:i386)
pkg_installed fonts-wine || need+=(fonts-wine)
# The faces CJK, Arabic and Hebrew Windows draw dialogs in, by stand-ins
# (scripts/wine-env.sh gives them those names).
for p in fonts-noto-cjk fonts-dejavu-core; do pkg_installed "$p" || need+=("$p"); done
have fc-list || need+=(fontconfig)
have Xvfb || need+=(xvfb)
# The display with several monitors (scripts/multi-monitor.sh).
have Xorg || need+=(xserver-xorg-core)
[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || need+=(xserver-xorg-video-dummy)
have xrandr || need+=(x11-xserver-utils)
have xdotool || need+=(xdotool)
have import || need+=(imagemagick)
have makensis || need+=(nsis)
have zip || need+=(zip)
have faketime || need+=(faketime)
have osslsigncode || need+=(osslsigncode)
have openssl || need+=(openssl)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
# The X11 hack, built natively.
have g++ || need+=(g++)
have pkg-config || need+=(pkg-config)
for p in libx11-dev libxft-dev libfontconfig-dev libgtest-dev; do pkg_installed "$p" || need+=("$p"); done
have xscreensaver || need+=(xscreensaver)
# Its Debian package (lintian, dpkg-shlibdeps), the locales its date test
# compiles, and setpriv for running XScreenSaver unprivileged.
have lintian || need+=(lintian)
have dpkg-shlibdeps || need+=(dpkg-dev)
have objcopy || need+=(binutils)
have localedef || need+=(libc-bin)
[ -f /usr/share/i18n/locales/de_DE ] || need+=(locales)
have setpriv || need+=(util-linux)
have file || need+=(file)
# The benchmark counts a still saver's wake-ups.
have strace || need+=(strace)
# The check of the winget manifests.
pkg_installed python3-yaml || need+=(python3-yaml)
have git || need+=(git)
# The web page: emscripten (its optimiser runs on node with acorn), and
# Chromium to test it in.
have emcc || need+=(emscripten)
have node || need+=(nodejs)
pkg_installed node-acorn || need+=(node-acorn)
have chromium || need+=(chromium)
# The fonts the page's frame is compared with the X11 hack's in.
pkg_installed fonts-dejavu-core || need+=(fonts-dejavu-core)

[ ${#need[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${need[*]}" >&2
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >&2
