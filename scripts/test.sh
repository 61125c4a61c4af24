#!/usr/bin/env bash
# Builds everything from scratch and runs every test: once plain, then the
# Debian package is built, installed, tried and purged (scripts/checkpackage.sh),
# once under AddressSanitizer + UndefinedBehaviorSanitizer, then the fuzzers
# for a bounded time. Any failure or sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# plain/, package/, asan/ and fuzz/ below the build folder.
out="${VYR_BUILD_DIR:-$root/build-tests}"
jobs="$(nproc)"

bash "$root/scripts/deps.sh" --tests

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# A compiler cache where there is one: a later run on the same machine
# compiles only what changed.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

build_and_test() {
  local dir="$1"; shift
  # One build per pass; options given after the defaults override them.
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_BUILD_BENCH=ON "${launcher[@]}" "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 900)
}

echo "== plain build and tests"
build_and_test "$out/plain"
echo "== Debian package"
bash "$root/scripts/checkpackage.sh" "$out/package"
echo "== sanitizer build and tests"
# The benchmarks run in no pass: built once, in the plain pass, so that they
# keep compiling.
build_and_test "$out/asan" -DVYR_SANITIZE=ON -DVYR_BUILD_BENCH=OFF

if [ -x "$root/fuzz/run.sh" ] || [ -f "$root/fuzz/run.sh" ]; then
  echo "== fuzzing"
  bash "$root/fuzz/run.sh" "$out/fuzz" "${VYR_FUZZ_SECONDS:-60}"
fi
echo "== all tests passed"
