#!/usr/bin/env bash
# Fuzzes every reader of outside bytes (fuzz/*.cpp) for the given minutes each
# (default 1), one after another:
#     ./scripts/fuzz.sh [minutes]
# Builds the targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/. Each starts from its seed corpus
# (fuzz/corpus/<target>, only read) and the inputs it found before
# (build-fuzz/corpus/<target>). A crash, hang (10 s) or leak is kept in
# build-fuzz/artifacts/<target>/ and makes the script fail; add it to the seed
# corpus once it is fixed, so that the tests replay it. JOBS=n builds with n cores.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-1}"
if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -eq 0 ]; then
    echo "usage: $0 [minutes per target]" >&2
    exit 2
fi
"$root/scripts/deps.sh"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
export CCACHE_BASEDIR="$root"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DVZ_SANITIZE=address,undefined -DVZ_FUZZ=ON \
        -DVZ_BENCH=OFF >/dev/null
fi
names=()
for src in "$root"/fuzz/*.cpp; do
    names+=("$(basename "$src" .cpp)")
done
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target "${names[@]/#/fuzz_}"

status=0
for name in "${names[@]}"; do
    corpus="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    log="$build/fuzz-$name.log"
    mkdir -p "$corpus" "$artifacts"
    echo "== $name: $minutes min (log: $log)"
    if ! "$build/fuzz/fuzz_$name" "$corpus" "$root/fuzz/corpus/$name" \
        -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1; then
        echo "   FAILED: see $log and $artifacts/"
        status=1
    fi
    grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$log" | sed 's/^/   /' || true
    echo "   corpus: $(find "$corpus" -type f | wc -l) inputs"
done
exit "$status"
