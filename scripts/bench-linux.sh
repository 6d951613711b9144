#!/usr/bin/env bash
# The X11 hack's frame against a naive clock of the same glyphs (a whole
# window redrawn and copied each frame), on a private 1024x768 Xvfb.
#   bench-linux.sh [frames]   (default 600)
source "$(dirname "$0")/prologue.sh"

build=$build_root/linux
zanthic_configure_linux "$build" >/dev/null || exit 1
trap wine_env_cleanup EXIT
wine_env_start_xvfb 1024x768x24 || exit 1
"$build/hack_bench" "${1:-600}"
