#!/usr/bin/env bash
# Renders the screens to PNG: runs the tests of the screens once on the
# offscreen platform, once in a real X server (Xvfb, xcb platform) and once
# more there on a laptop's 1366 x 768 screen; each test saves its pictures
# under <out>/offscreen, <out>/xcb and <out>/laptop.
# usage: scripts/screenshots.sh [build folder] [output folder] [test name regex]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-tests/plain}"
out="${2:-$root/build-tests/screenshots}"
filter="${3:-.}"

bash "$root/scripts/deps.sh" --tests
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

mkdir -p "$out/offscreen" "$out/xcb" "$out/laptop"
for t in "$root"/tests/gui/*test.cpp; do
  name="$(basename "$t" .cpp)"
  [[ "$name" =~ $filter ]] || continue
  exe="$build/tests/$name"
  [ -x "$exe" ] || continue
  echo "== $name"
  QT_QPA_PLATFORM=offscreen VYR_SCREENSHOT_DIR="$out/offscreen" "$exe" >/dev/null || echo "   $name failed (offscreen)"
  QT_QPA_PLATFORM=xcb VYR_SCREENSHOT_DIR="$out/xcb" xvfb-run -a -s "-screen 0 1600x1200x24" "$exe" >/dev/null \
    || echo "   $name failed (xcb)"
  QT_QPA_PLATFORM=xcb VYR_SCREENSHOT_DIR="$out/laptop" xvfb-run -a -s "-screen 0 1366x768x24" "$exe" >/dev/null \
    || echo "   $name failed (laptop)"
done
echo "pictures in $out"
