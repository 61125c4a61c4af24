#!/usr/bin/env bash
# Results page benchmark: GUI-thread time of filing 10,000 found files and of
# select all, ticks, a refill and a category switch over them.
#   bash bench/results.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VYR_BUILD_DIR:-$root/build-bench}"
runs="${1:-3}"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" --target resultsbench -j 3 >/dev/null

# Log lines go to stdout; the figures to stderr.
QT_QPA_PLATFORM=offscreen "$out/bench/resultsbench" "$runs" >/dev/null
