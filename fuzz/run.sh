#!/bin/bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer) and runs each for a bounded time, starting from generated seeds.
# Fails on any crash, hang, leak or sanitizer report.
#
# Usage: fuzz/run.sh [build-dir] [seconds-per-target]
#   build-dir defaults to $VYR_BUILD_DIR or build-fuzz in the source tree,
#   seconds to 60.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$here")
build=${1:-${VYR_BUILD_DIR:-$source_dir/build-fuzz}}
seconds=${2:-60}

cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVYR_FUZZ=ON -DVYR_BUILD_TESTS=OFF -DVYR_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" -j"${JOBS:-3}" exiffuzzer zipfuzzer

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/seeds.py" "$work/seeds"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=0
for target in exiffuzzer zipfuzzer; do
    dict=exif.dict
    [ "$target" = zipfuzzer ] && dict=zip.dict
    corpus="$work/seeds/$target"
    echo "== $target for ${seconds}s"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len=8192 -print_final_stats=1 -dict="$here/$dict" \
            -artifact_prefix="$artifacts/$target-" "$corpus" >"$work/$target.log" 2>&1; then
        failed=1
        echo "!! $target failed; input kept under $artifacts"
        tail -n 60 "$work/$target.log"
        continue
    fi
    if grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)" "$work/$target.log"; then
        failed=1
        echo "!! $target reported:"
        grep -E -A20 "runtime error:|ERROR: " "$work/$target.log" | head -n 60
        continue
    fi
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^Done" "$work/$target.log" || true
    grep -E "^#[0-9]+.*(DONE|pulse)" "$work/$target.log" | tail -n 1 || true
done
exit "$failed"
