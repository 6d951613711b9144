#!/usr/bin/env bash
# Builds and runs the benchmark program for both architectures under Wine on
# a private display; prints its table (frames per case: first argument).
source "$(dirname "$0")/prologue.sh"
build=${ZANTHIC_BUILD:-$root/build}
for arch in ${ZANTHIC_ARCHES:-i686 x86_64}; do
    zanthic_configure_build "$arch" "$build/$arch" >/dev/null || exit 1
done
trap wine_env_cleanup EXIT
wine_env_start_xvfb || exit 1
wine_env_make_prefix
for arch in ${ZANTHIC_ARCHES:-i686 x86_64}; do
    echo "== $arch"
    wine "$build/$arch/bench/zanthic_bench.exe" "${1:-2000}"
done
