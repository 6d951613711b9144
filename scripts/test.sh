#!/usr/bin/env bash
# Builds both architectures and runs every test under Wine on a private
# Xvfb display and a fresh Wine prefix, both removed at the end. With both
# architectures it then builds the installer and runs its tests as a third
# suite ("installer"), each test with a display and Wine prefixes of its own.
# The X11 hack is built natively and its tests run on the same Xvfb, without
# Wine, as the suite "linux"; the web page is built with emscripten and
# tested in headless Chromium, its frame against the hack's, as "web".
#   ZANTHIC_ARCHES   architectures to test (default "i686 x86_64")
#   ZANTHIC_BUILD    build root (default <repo>/build)
#   extra arguments go to ctest (for example -R clock)
source "$(dirname "$0")/prologue.sh"

arches=${ZANTHIC_ARCHES:-"i686 x86_64"}
build=$build_root

for arch in $arches; do
    echo "== build $arch"
    zanthic_configure_build "$arch" "$build/$arch" || exit 1
done
suites=$arches
if [[ " $arches " == *" i686 "* && " $arches " == *" x86_64 "* ]]; then
    echo "== build installer"
    zanthic_configure_installer "$build/i686" "$build/x86_64" "$build/installer" || exit 1
    suites+=" installer"
fi

echo "== build linux"
# Its frame is compared with the 64-bit Windows build's, when that is built.
dump=""
[[ " $arches " == *" x86_64 "* ]] && dump=$build/x86_64/tests/linux/frame_dump.exe
zanthic_configure_linux "$build/linux" "-DZANTHIC_FRAME_DUMP=$dump" || exit 1
suites+=" linux"

echo "== build web"
zanthic_configure_web "$build/web" -DZANTHIC_LINUX_HACK="$build/linux/zanthic" || exit 1
suites+=" web"

trap wine_env_cleanup EXIT
wine_env_start_xvfb || exit 1
wine_env_make_prefix

status=0 passed=0 failed=0 total=0 summaries=()
for suite in $suites; do
    echo "== test $suite"
    log=$(mktemp)
    ctest --test-dir "$build/$suite" --output-on-failure "$@" 2>&1 | tee "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
    # A ctest filter may match tests of one suite only.
    none=$([ $# -gt 0 ] && grep -q 'No tests were found' "$log" && echo 1)
    rm -f "$log"
    if [ -z "$line" ] && [ -n "$none" ]; then summaries+=("$suite: no tests match"); continue; fi
    if [ -z "$line" ]; then status=1; summaries+=("$suite: no tests ran"); continue; fi
    summaries+=("$suite: $line")
    n=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    f=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
    total=$((total + n)); failed=$((failed + f)); passed=$((passed + n - f))
done

echo
printf '%s\n' "${summaries[@]}"
pct=0
[ "$total" -gt 0 ] && pct=$((passed * 100 / total))
[ "$total" -gt 0 ] || status=1
echo "$pct% tests passed, $failed tests failed out of $total"
exit $status
