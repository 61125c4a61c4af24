#!/usr/bin/env bash
# Close benchmark: from the answer to the close question (or Cancel in the
# progress window) to the window gone and the GUI thread free, for a stored
# ZIP entry being checked, an ordinary scan and Cancel with that ZIP pending;
# before and after in one run when a second build is given. Pinned to two
# cores; the busy rows with two loops on those cores in sessions of their own.
#   bash bench/close.sh [RUNS] [ZIP_MIB] [BEFORE_BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs="${1:-5}"
mib="${2:-700}"
before="${3:-}"
cpus="${VYR_BENCH_CPUS:-4,5}"
loads="${VYR_BENCH_LOADS:-quiet busy}"

bench_build closebench
if [ -n "$before" ]; then
  # An older build of its own tree: built, not configured from this one.
  cmake --build "$before" --target closebench -j "${VYR_BENCH_JOBS:-3}" >/dev/null
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/vyr-closebench.XXXXXX")"
busy=()
cleanup() {
  for pid in "${busy[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

run() { # label build
  echo "== $1" >&2
  QT_QPA_PLATFORM=offscreen taskset -c "$cpus" "$2/bench/closebench" "$work/$1" "$runs" "$mib" >/dev/null
  rm -rf "${work:?}/$1"
}

for load in $loads; do
  if [ "$load" = busy ]; then
    for _ in 1 2; do
      setsid taskset -c "$cpus" bash -c 'while :; do :; done' &
      busy+=("$!")
    done
  fi
  [ -n "$before" ] && run "before-$load" "$before"
  run "after-$load" "$out"
done
