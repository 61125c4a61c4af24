#!/usr/bin/env bash
# Export benchmark: CopyThread against cp -r on the same files (median of
# several alternating runs), then peak memory while exporting one 2 GiB file.
#   bash bench/export.sh [WORKDIR] [MiB] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VYR_BUILD_DIR:-$root/build-bench}"
work="${1:-${TMPDIR:-/tmp}/vyr-exportbench}"
mib="${2:-1536}"
runs="${3:-5}"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_BUILD_BENCH=ON >/dev/null
cmake --build "$out" --target exportbench -j "$(nproc)" >/dev/null
bin="$out/bench/exportbench"

rm -rf "$work"
trap 'rm -rf "$work"' EXIT
echo "== throughput ($mib MiB, $runs runs)"
"$bin" speed "$work/speed" "$mib" "$runs"
rm -rf "$work/speed"
echo "== memory (one 2048 MiB file)"
"$bin" memory "$work/memory" 2048
