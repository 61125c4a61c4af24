#!/usr/bin/env bash
# Builds a FAT32 image (sparse file, 4 GiB apparent) holding 3 GiB of random
# content in files of 1 GiB, 1 GiB, 768 MiB, 256 MiB and a few small ones,
# then runs scanbench on it: throughput next to cat, and peak memory while
# storing the single 1 GiB file with the suffix "gib".
#
#   bench/scan.sh [build dir] [work dir]
# The build folder defaults to $VYR_BUILD_DIR or build-bench in the source tree.
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=${1:-$out}
work=${2:-${TMPDIR:-/tmp}/vyr-scanbench}
bench=$build/bench/scanbench
bench_build scanbench "$build"
mkdir -p "$work"
image=$work/scan.img

if [ ! -f "$image" ]; then
    echo "building $image ..."
    truncate -s 4G "$image.part"
    mkfs.fat -F 32 -n SCANBENCH "$image.part" > /dev/null
    random() { openssl enc -aes-128-ctr -nosalt -pass "pass:$1" -in /dev/zero 2>/dev/null | head -c "$2"; }
    random one 1073741824 | mcopy -i "$image.part" - ::/one.gib
    random two 1073741824 | mcopy -i "$image.part" - ::/two.bin
    mmd -i "$image.part" ::/DCIM
    random three 805306368 | mcopy -i "$image.part" - ::/DCIM/three.bin
    random four 268435456 | mcopy -i "$image.part" - ::/DCIM/four.bin
    for n in 1 2 3 4 5 6 7 8; do
        random "small$n" $((n * 300000)) | mcopy -i "$image.part" - "::/DCIM/small$n.jpg"
    done
    mv "$image.part" "$image"
fi

echo "== throughput"
"$bench" throughput "$image"
echo "== memory"
"$bench" memory "$image" gib
