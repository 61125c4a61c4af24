#!/usr/bin/env bash
# Found-file record benchmark: GUI-thread time of one closeFile for a
# 4000x3000 JPEG (upright and turned) next to one plain QImage load of it.
#   bash bench/closefile.sh [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs="${1:-15}"

bench_build closefilebench

# Log lines go to stdout; the figures to stderr.
QT_QPA_PLATFORM=offscreen "$out/bench/closefilebench" "$runs" >/dev/null
