#!/usr/bin/env bash
# frame_test.sh <site> <hack>: frame_test.js on an Xvfb of its own.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/wine-env.sh"
trap wine_env_cleanup EXIT
wine_env_start_xvfb 1024x768x24 || exit 1
node "$here/frame_test.js" "$@"
