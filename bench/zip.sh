#!/usr/bin/env bash
# ZIP walk and EXIF read benchmark: the walk through a working-store container
# next to `unzip -t` on the same archive, peak RSS of the walk on a small and a
# large archive, and the EXIF read.
#   bash bench/zip.sh [WORKDIR] [UNPACKED_MIB] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VYR_BUILD_DIR:-$root/build-bench}"
work="${1:-${TMPDIR:-/tmp}/vyr-zipbench}"
mib="${2:-400}"
runs="${3:-3}"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_BUILD_BENCH=ON >/dev/null
cmake --build "$out" --target zipbench -j 3 >/dev/null

rm -rf "$work"
trap 'rm -rf "$work"' EXIT
"$out/bench/zipbench" "$work" "$mib" "$runs"
