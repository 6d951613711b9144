# Sourced first by every command script: the paths, the tools (installed when
# missing), the private Xvfb and Wine prefix helpers, and the build.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
"$here/install-deps.sh" || exit 1
source "$here/wine-env.sh"

# The build root: ZANTHIC_BUILD, or <repo>/build.
build_root=${ZANTHIC_BUILD:-$root/build}

# zanthic_cmake <source> <build dir> [configure options] [-- targets]: the
# folder configured quietly, then built (all of it, or only the targets)
# with ZANTHIC_JOBS compiles at a time (default: all cores).
zanthic_cmake() {
    local src=$1 dir=$2 options=() targets=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    [ $# -gt 0 ] && targets=(--target "$@")
    ${zanthic_cmake_with:-} cmake -S "$src" -B "$dir" "${options[@]}" >/dev/null &&
        cmake --build "$dir" "${targets[@]}" -j "${ZANTHIC_JOBS:-$(nproc)}"
}

# zanthic_configure_build <arch> <build dir> [configure options] [-- targets]:
# the architecture's preset, built in the given folder.
zanthic_configure_build() {
    # A folder configured before the win32 thread model keeps its compiler.
    if grep -qs -- '-posix$' "$2/CMakeCache.txt"; then rm -rf "$2"; fi
    zanthic_cmake "$root" "$2" --preset "$1" "${@:3}"
}

# zanthic_configure_installer <i686 build> <x86_64 build> <dir>: the
# installer from those two savers, and its tests, in the given folder.
zanthic_configure_installer() {
    zanthic_cmake "$root/release" "$3" -G Ninja -DZANTHIC_BUILD_I686="$1" -DZANTHIC_BUILD_X86_64="$2"
}

# zanthic_configure_linux <dir> [configure options] [-- targets]: the X11
# hack and its tests, built natively.
zanthic_configure_linux() {
    zanthic_cmake "$root/linux" "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}"
}

# zanthic_configure_web <dir> [configure options] [-- targets]: the page
# (WebAssembly, by emscripten) and its tests. Emscripten's optimiser needs
# node's acorn, which Debian keeps in its own node folder.
zanthic_configure_web() {
    NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs zanthic_cmake_with=emcmake \
        zanthic_cmake "$root/web" "$1" -G Ninja "${@:2}"
}
