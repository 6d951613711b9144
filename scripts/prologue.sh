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
    cmake --preset "$1" -S "$root" -B "$2" >/dev/null && cmake --build "$2" -j "$(nproc)"
}
