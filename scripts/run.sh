#!/usr/bin/env bash
# Builds the application and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VYR_BUILD_DIR:-$root/build-app}"

bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_BUILD_TESTS=OFF -DVYR_BUILD_BENCH=OFF
cmake --build "$out" -j "$(nproc)"

app="$out/src/vyrrecovery"
if [ ! -x "$app" ]; then
  echo "The recovery engine is built (libraries under $out/modules); the windows are not part of this build yet, so there is no program to start."
  exit 0
fi
exec "$app" "$@"
