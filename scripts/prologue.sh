# Sourced first by every command script: the paths, the tools (installed when
# missing), the private Xvfb and Wine prefix helpers, and the build.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
"$here/install-deps.sh" || exit 1
source "$here/wine-env.sh"

# zanthic_configure_build <arch> <build dir>: the architecture's preset,
# built in the given folder.
zanthic_configure_build() {
    # A folder configured before the win32 thread model keeps its compiler.
    if grep -qs -- '-posix$' "$2/CMakeCache.txt"; then rm -rf "$2"; fi
    cmake --preset "$1" -S "$root" -B "$2" >/dev/null && cmake --build "$2" -j "${ZANTHIC_JOBS:-$(nproc)}"
}

# zanthic_configure_installer <i686 build> <x86_64 build> <dir>: the
# installer from those two savers, and its tests, in the given folder.
zanthic_configure_installer() {
    cmake -S "$root/release" -B "$3" -G Ninja -DZANTHIC_BUILD_I686="$1" -DZANTHIC_BUILD_X86_64="$2" >/dev/null &&
        cmake --build "$3"
}

# zanthic_configure_linux <dir>: the X11 hack and its tests, built natively.
zanthic_configure_linux() {
    cmake -S "$root/linux" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
        cmake --build "$1" -j "${ZANTHIC_JOBS:-$(nproc)}"
}
