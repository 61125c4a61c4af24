#!/usr/bin/env bash
# Camera card benchmark: a FAT32 image of COUNT 4000x3000 JPEG photos (some
# with EXIF camera, date, orientation 6 and GPS; some deleted) scanned
# through the results page offscreen, on a quiet machine and with a busy
# thread on every allowed CPU; then 20,000 small photos reported in bursts,
# quiet and loaded, and listed; the stops during the check of a large ZIP.
#   bash bench/camera.sh [WORK_FOLDER] [COUNT] [SMALL_COUNT] [ZIP_MIB]
# With VYR_BENCH_BEFORE set to another camerabench program (an older build),
# that one runs first on the same card and in turn with this build on the
# small photos: both sides in one run.
# Then the card again on VYR_BENCH_CPUS (default 0-3, taskset) beside
# VYR_BENCH_SESSIONS busy processes (default 8), each in a session of its
# own: the workers' and the scan thread's lower priority off and on in turn,
# VYR_BENCH_ROUNDS times. VYR_BENCH_PART=priority runs only that part.
set -euo pipefail
source "$(dirname "$0")/common.sh"
work="${1:-/tmp/vyr-camerabench}"
count="${2:-1000}"
small="${3:-20000}"
zip_mib="${4:-700}"

bench_build camerabench
bench="$out/bench/camerabench"

# VYR_BENCH_IMAGE: a card made by an earlier run (VYR_BENCH_PART=card makes
# one and stops), used as it is and kept.
part="${VYR_BENCH_PART:-all}"
image="${VYR_BENCH_IMAGE:-}"
if [ -z "$image" ]; then
  rm -rf "$work"
  mkdir -p "$work/card/DCIM/100CAMERA"
  photos="$work/card/DCIM/100CAMERA"
  QT_QPA_PLATFORM=offscreen "$bench" generate "$photos" "$count" 4000 3000 "$work/thumbs"
  # EXIF with a 160x120 thumbnail on every second photo; every fourth is turned,
  # every eighth has a position.
  ls "$photos"/*.JPG | awk 'NR % 2 == 1' > "$work/exif.txt"
  exiftool -q -overwrite_original -n -Make=BenchCam -Model="BenchCam X100" -DateTimeOriginal="2023:05:06 07:08:09" \
    "-ThumbnailImage<=$work/thumbs/%f.JPG" -@ "$work/exif.txt"
  rm -rf "$work/thumbs"
  ls "$photos"/*.JPG | awk 'NR % 4 == 1' > "$work/turned.txt"
  exiftool -q -overwrite_original -n -Orientation=6 -@ "$work/turned.txt"
  ls "$photos"/*.JPG | awk 'NR % 8 == 1' > "$work/gps.txt"
  exiftool -q -overwrite_original -n -GPSLatitude=52.37 -GPSLatitudeRef=N -GPSLongitude=4.89 -GPSLongitudeRef=E \
    -@ "$work/gps.txt"
  du -sm "$photos"

  size_mib=$(( $(du -sm "$work/card" | cut -f1) * 11 / 10 + 64 ))
  image="$work/card.img"
  mkfs.fat -F 32 -C "$image" $(( size_mib * 1024 )) >/dev/null
  MTOOLS_SKIP_CHECK=1 mcopy -s -i "$image" "$work/card/DCIM" ::/
  # Every 25th photo deleted: found by the scan of unallocated entries.
  for f in $(ls "$photos" | awk 'NR % 25 == 0'); do
    MTOOLS_SKIP_CHECK=1 mdel -i "$image" "::/DCIM/100CAMERA/$f"
  done
  rm -rf "$work/card"
  cat "$image" >/dev/null
fi
if [ "$part" = card ]; then
  echo "card: $image" >&2
  exit 0
fi

# Log lines go to stdout; the figures to stderr. The small photos' run is
# repeated VYR_BENCH_ROUNDS times (default 1), the two builds in turn.
rounds="${VYR_BENCH_ROUNDS:-1}"
sides=("$bench")
names=("after")
if [ -n "${VYR_BENCH_BEFORE:-}" ]; then
  sides=("$VYR_BENCH_BEFORE" "$bench")
  names=("before" "after")
fi
cpus="${VYR_BENCH_CPUS:-0-3}"
sessions="${VYR_BENCH_SESSIONS:-8}"
for round in $(seq "$rounds"); do
  for priority in off on; do
    echo "== background priority $priority, $sessions busy sessions on CPUs $cpus, round $round" >&2
    # In a session of its own too: the shell's other work does not share its CPU share.
    VYR_BENCH_PRIORITY=$priority VYR_BENCH_PAUSES_ONLY=1 QT_QPA_PLATFORM=offscreen \
      setsid -w taskset -c "$cpus" "$bench" scan "$image" "sessions=$sessions" >/dev/null
  done
done
if [ "$part" = priority ]; then
  [ -n "${VYR_BENCH_IMAGE:-}" ] || rm -rf "$work"
  exit 0
fi
for i in "${!sides[@]}"; do
  echo "== ${names[$i]}: ${sides[$i]} scan" >&2
  QT_QPA_PLATFORM=offscreen "${sides[$i]}" scan "$image" >/dev/null
done
# Only this build knows the loaded runs, the bursts and the stops.
QT_QPA_PLATFORM=offscreen "$bench" scan "$image" loaded >/dev/null
QT_QPA_PLATFORM=offscreen "$bench" burst "$small" >/dev/null
QT_QPA_PLATFORM=offscreen "$bench" burst "$small" loaded >/dev/null
QT_QPA_PLATFORM=offscreen "$bench" stops "$zip_mib" >/dev/null
for round in $(seq "$rounds"); do
  for i in "${!sides[@]}"; do
    echo "== ${names[$i]}: small photos, round $round" >&2
    QT_QPA_PLATFORM=offscreen "${sides[$i]}" memory "$small" >/dev/null
  done
done
[ -n "${VYR_BENCH_IMAGE:-}" ] || rm -rf "$work"
