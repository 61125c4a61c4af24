#!/usr/bin/env bash
# Found-file record benchmark: GUI-thread time of one closeFile for a
# 4000x3000 JPEG (upright and turned) next to one plain QImage load of it.
#   bash bench/closefile.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VYR_BUILD_DIR:-$root/build-bench}"
runs="${1:-15}"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_BUILD_BENCH=ON >/dev/null
cmake --build "$out" --target closefilebench -j 3 >/dev/null

# Log lines go to stdout; the figures to stderr.
QT_QPA_PLATFORM=offscreen "$out/bench/closefilebench" "$runs" >/dev/null
