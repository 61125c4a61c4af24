#!/usr/bin/env bash
# ZIP walk and EXIF read benchmark: the walk through a working-store container
# next to `unzip -t` on the same archive, peak RSS of the walk on a small and a
# large archive, and the EXIF read.
#   bash bench/zip.sh [WORKDIR] [UNPACKED_MIB] [RUNS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
work="${1:-${TMPDIR:-/tmp}/vyr-zipbench}"
mib="${2:-400}"
runs="${3:-3}"

bench_build zipbench

rm -rf "$work"
trap 'rm -rf "$work"' EXIT
"$out/bench/zipbench" "$work" "$mib" "$runs"
