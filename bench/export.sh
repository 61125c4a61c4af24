#!/usr/bin/env bash
# Export benchmark: CopyThread against cp -r on the same files (median of
# several alternating runs), then peak memory while exporting one 2 GiB file.
#   bash bench/export.sh [WORKDIR] [MiB] [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
work="${1:-${TMPDIR:-/tmp}/vyr-exportbench}"
mib="${2:-1536}"
runs="${3:-5}"

bench_build exportbench
bin="$out/bench/exportbench"

rm -rf "$work"
trap 'rm -rf "$work"' EXIT
echo "== throughput ($mib MiB, $runs runs)"
"$bin" speed "$work/speed" "$mib" "$runs"
rm -rf "$work/speed"
echo "== memory (one 2048 MiB file)"
"$bin" memory "$work/memory" 2048
