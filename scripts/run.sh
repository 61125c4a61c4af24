#!/usr/bin/env bash
# Builds the application and starts it; arguments go to the program
# (for example --lang fr).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VYR_BUILD_DIR:-$root/build-app}"

bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_BUILD_TESTS=OFF -DVYR_BUILD_BENCH=OFF
cmake --build "$out" -j "$(nproc)" --target vyrrecovery

exec "$out/src/vyrrecovery" "$@"
