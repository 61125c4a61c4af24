#!/usr/bin/env bash
# The recovery engine against The Sleuth Kit's tsk_recover on generated
# drives. Builds enginebench, builds each image, runs, prints ratios:
#   1. scan of a FAT32 image (3 GiB, 2.1 GiB of pseudo-random content in a few
#      large, many medium and some small files, some of them deleted):
#      engine/tsk_recover -e, and both against cat of the image
#   2. ext4 image of 50,000 files of 1 to 8 KiB in 250 folders:
#      engine/tsk_recover -e, files per second
#   3. CopyThread writing benchmark 1's stored copies out (full paths on)
#      against cp -r of tsk_recover's output
#   4. peak resident memory while storing and exporting one 2 GiB file
# Every side reads the same image, cached: it is read once untimed before each
# timed step; the output of the step before is removed and synced first, so
# every writer meets the same memory. Sides take turns; median of RUNS.
#
#   bash bench/engine.sh [BUILD_DIR] [WORK_DIR] [RUNS]
# BUILD_DIR defaults to $VYR_BUILD_DIR or build-bench in the source tree,
# WORK_DIR to $TMPDIR/vyr-enginebench, RUNS to 3 (median of them).
# VYR_ENGINE_BENCH="scan small memory" picks benchmarks; VYR_SMALL_FILES sets
# the file count of benchmark 2; VYR_KEEP_IMAGES=1 keeps the images for the
# next call (about 4.5 GiB). Peak disk use is about 9 GiB below WORK_DIR.
set -euo pipefail
source "$(dirname "$0")/common.sh"
build="${1:-$out}"
work="${2:-${TMPDIR:-/tmp}/vyr-enginebench}"
runs="${3:-3}"
benches="${VYR_ENGINE_BENCH:-scan small memory}"
small_files="${VYR_SMALL_FILES:-50000}"

mkdir -p "$work/images"
work="$(cd "$work" && pwd)"
bench_build enginebench "$build"
bench="$build/bench/enginebench"
images="$work/images"
log="$work/engine-debug.log"
# Only what this script made goes; the work dir itself when it ends up empty.
cleanup() {
    rm -rf "$work/tree" "$work/run"
    rm -f "$work/deleted.txt" "$work/build.log" "$work/engine-debug.log"
    if [ "${VYR_KEEP_IMAGES:-0}" != 1 ]; then
        rm -f "$images"/mixed.img* "$images"/small-*.img* "$images"/big.img*
        rmdir "$images" "$work" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# One pseudo-random stream; the generator cuts it into files. The stream ends
# on a broken pipe, which is not a failure here.
stream() { openssl enc -aes-128-ctr -nosalt -pass "pass:$1" -in /dev/zero 2>/dev/null || true; }
generator='
import os, random, sys
root, kind = sys.argv[1], sys.argv[2]
source, rng, deleted = sys.stdin.buffer, random.Random(7), []
def put(path, size):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    data = source.read(size)
    assert len(data) == size
    with open(full, "wb") as out:
        out.write(data)
if kind == "mixed":
    for path, mib in (("VIDEO/clip1.mp4", 512), ("VIDEO/clip2.mp4", 384), ("backup/disk.bin", 256)):
        put(path, mib << 20)
    deleted.append("backup/disk.bin")
    for i in range(420):
        path = "DCIM/%03dCAMRA/IMG_%04d.%s" % (100 + i % 20, i, ("JPG", "MOV", "pdf")[i % 3])
        put(path, rng.randint(1 << 20, 4 << 20))
        if i % 10 == 9:
            deleted.append(path)
    for i in range(1000):
        path = "Documents/s%02d/note%04d.txt" % (i % 40, i)
        put(path, rng.randint(1 << 10, 64 << 10))
        if i % 10 == 9:
            deleted.append(path)
else:
    for i in range(int(sys.argv[3])):
        put("d%02d/e%d/f%05d.dat" % (i % 25, (i // 25) % 10, i), rng.randint(1 << 10, 8 << 10))
print("\n".join(deleted))
'

build_mixed() {
    local image="$images/mixed.img"
    [ -f "$image" ] && return
    echo "building $image ..."
    rm -rf "$work/tree" && mkdir -p "$work/tree"
    stream mixed | python3 -c "$generator" "$work/tree" mixed >"$work/deleted.txt"
    truncate -s 3G "$image.part"
    mkfs.fat -F 32 -n ENGINEBENCH "$image.part" >/dev/null
    (cd "$work/tree" && mcopy -s -i "$image.part" ./* ::/)
    sed 's|^|::/|' "$work/deleted.txt" | xargs mdel -i "$image.part"
    rm -rf "$work/tree"
    mv "$image.part" "$image"
}

build_small() {
    local image="$images/small-$small_files.img"
    [ -f "$image" ] && return
    echo "building $image ..."
    rm -rf "$work/tree" && mkdir -p "$work/tree"
    stream small | python3 -c "$generator" "$work/tree" small "$small_files" >/dev/null
    rm -f "$image.part"
    mke2fs -q -t ext4 -b 4096 -N $((small_files + 16384)) -d "$work/tree" "$image.part" 1G >/dev/null
    rm -rf "$work/tree"
    mv "$image.part" "$image"
}

build_big() {
    local image="$images/big.img"
    [ -f "$image" ] && return
    echo "building $image ..."
    truncate -s 3G "$image.part"
    mkfs.fat -F 32 -n ENGINEMEM "$image.part" >/dev/null
    stream big | head -c 2147483648 | mcopy -i "$image.part" - ::/big.vid
    stream little | head -c 100000 | mcopy -i "$image.part" - ::/small.txt
    mv "$image.part" "$image"
}

drop_image() {
    if [ "${VYR_KEEP_IMAGES:-0}" != 1 ]; then rm -f "$1"; fi
}

run_bench() {
    rm -rf "$work/run"
    if ! "$bench" "$@" 2>"$log"; then
        echo "!! enginebench $1 reported a failure; last debug lines:"
        tail -n 5 "$log"
    fi
    rm -rf "$work/run"
}

echo "engine benchmarks: $runs runs each, work dir $work, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "every side reads the image from the page cache: it is read once untimed before each timed step;"
echo "the output of the step before is removed and synced first"
df -h /work /tmp 2>/dev/null || df -h "$work"
for bench_name in $benches; do
    case "$bench_name" in
    scan)
        build_mixed
        echo "== 1+3. scan of $images/mixed.img and export of what it stored"
        run_bench scan "$images/mixed.img" "$work/run" "$runs"
        drop_image "$images/mixed.img"
        ;;
    small)
        build_small
        echo "== 2. $small_files small files (ext4)"
        run_bench small "$images/small-$small_files.img" "$work/run" "$runs"
        drop_image "$images/small-$small_files.img"
        ;;
    memory)
        build_big
        echo "== 4. memory: storing and exporting one 2 GiB file"
        run_bench memory "$images/big.img" vid "$work/run"
        drop_image "$images/big.img"
        ;;
    *) echo "unknown benchmark $bench_name" >&2 ;;
    esac
    df -h "$work" | tail -n 1
done
