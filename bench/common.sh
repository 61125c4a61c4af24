# Sourced by the benchmark scripts: the source tree, the default build folder
# and the build of one benchmark.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${VYR_BUILD_DIR:-$root/build-bench}"
export MTOOLS_SKIP_CHECK=1

# bench_build TARGET [BUILD_FOLDER]: configures the folder once (RelWithDebInfo,
# benchmarks on) and builds TARGET in it, quietly unless it fails.
bench_build() {
  local target="$1" dir="${2:-$out}" generator=()
  [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
  mkdir -p "$dir"
  if ! { cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_BUILD_BENCH=ON &&
         cmake --build "$dir" --target "$target" -j "${VYR_BENCH_JOBS:-3}"; } >"$dir/bench-build.log" 2>&1; then
    tail -n 20 "$dir/bench-build.log" >&2
    return 1
  fi
}
