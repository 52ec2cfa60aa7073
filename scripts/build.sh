#!/usr/bin/env bash
# Configures (once) and builds out of tree in build/ with every core (JOBS=n
# for fewer). Optimised, with line tables only: file and line in a debugger's
# stack, at two thirds of the compile time of full debug information.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
fi
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" "$@"
