#!/usr/bin/env bash
# Results page benchmark: GUI-thread time of filing 10,000 found files and of
# select all, ticks, a refill and a category switch over them.
#   bash bench/results.sh [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs="${1:-3}"

bench_build resultsbench

# Log lines go to stdout; the figures to stderr.
QT_QPA_PLATFORM=offscreen "$out/bench/resultsbench" "$runs" >/dev/null
