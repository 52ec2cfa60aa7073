#!/usr/bin/env bash
# Builds everything and runs every test (headless), twice: in build/, then
# under AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, where
# (with clang) each fuzz target also runs over its seed corpus. Arguments go
# to both ctest runs. JOBS=n uses n cores instead of all; SANITIZERS=0 skips
# the second run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" "$@")
[ "${SANITIZERS:-1}" = 0 ] && exit 0

echo "Running the tests again under the address and undefined-behaviour sanitizers."
asan="${ASAN_BUILD_DIR:-$root/build-asan}"
export CCACHE_BASEDIR="$root"
if [ ! -f "$asan/build.ninja" ]; then
    compiler=()
    # clang also builds the fuzz targets; without it the sanitizers run with g++.
    command -v clang++ >/dev/null && compiler=(-DCMAKE_CXX_COMPILER=clang++)
    # Unoptimised, with line tables only: file and line in every report, a
    # quicker build, and every inline function called as its own copy, so that
    # two classes of one name (which share those copies) show as faults.
    cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" \
        -DVZ_SANITIZE=address,undefined -DVZ_BENCH=OFF "${compiler[@]}" >/dev/null
fi
cmake --build "$asan" --parallel "$jobs"
cd "$asan"
# Leaks are reported too: the offscreen platform leaves nothing behind that
# would need a suppression list. Every finding fails its test (the build
# stops at the first one), with a stack trace.
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" "$@"
