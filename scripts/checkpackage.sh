#!/usr/bin/env bash
# Builds the Debian package once and checks it as a desktop would use it:
# lintian (no error, no warning), the desktop entry and the AppStream data
# validated, installed with apt, --version answered, the desktop entry's Exec
# started under Xvfb and openbox as an unprivileged user with a fresh home
# (the licence agreement shows, and a close request ends the program), the
# manual page rendered, and a purge that leaves none of its files behind.
# Installs and purges the package vyrrecovery on this machine: root or sudo.
# usage: scripts/checkpackage.sh [build folder, default build-package]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-${VYR_BUILD_DIR:-$root/build-package}}"
id=com.vyr_security.VYRRecovery
started=$(date +%s)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
fail() { echo "package check: $*" >&2; exit 1; }

echo "-- building the package"
mkdir -p "$out"
log="$out/package.log"
deb="$(DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" VYR_BUILD_DIR="$out" bash "$root/scripts/package.sh" \
       > "$log" 2>&1 && tail -n 1 "$log")" || { tail -n 50 "$log"; fail "the package did not build (see $log)"; }
echo "$deb"
built=$(date +%s)

echo "-- lintian"
changes="${deb%.deb}.changes"
lintian --fail-on error,warning --tag-display-limit 0 "$changes" || fail "lintian reports errors or warnings"

echo "-- installing"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends --reinstall "$deb" >/dev/null
desktop="/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml" || fail "the AppStream data do not validate"

echo "-- vyrrecovery --version"
version="$(env -i PATH=/usr/bin:/bin HOME=/nonexistent vyrrecovery --version)"
[ "$version" = "VYR Recovery $(dpkg-query -W -f='${Version}' vyrrecovery)" ] || fail "--version printed '$version'"

echo "-- the desktop entry's Exec under Xvfb and openbox"
# Without its field codes: no file is handed to it.
exec_line="$(sed -n 's/^Exec=//p' "$desktop" | head -n 1 | sed 's/ %[fFuUdDnNickvm]//g')"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 700 "$work/home" "$work/run"
cp "$root/tests/common/withwindowmanager.sh" "$work/"
cat > "$work/start.sh" <<'INNER'
# In the virtual display: starts the entry's command, waits for the licence
# agreement, checks the window's class, closes it through the window manager
# (as its close button would) and waits for the program to end.
$1 &
app=$!
window="$(timeout 120 xdotool search --sync --name 'End User License Agreement' | head -n 1)"
[ -n "$window" ] || { echo "no licence agreement window" >&2; kill $app; exit 1; }
xprop -id "$window" WM_CLASS | grep -q '"vyrrecovery"' || { echo "WM_CLASS is not vyrrecovery" >&2; kill $app; exit 1; }
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
for i in $(seq 600); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && { echo "the program did not end on the close request" >&2; kill $app; exit 1; }
wait $app
INNER
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$work/home" "$work/run"
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# A display number of its own: xvfb-run -a could pick the one a test in
# parallel is about to take.
display=170
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
"${run_as[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 \
  xvfb-run -n "$display" -s "-screen 0 1366x768x24" sh "$work/withwindowmanager.sh" sh "$work/start.sh" "$exec_line" \
  || fail "the desktop entry's command did not show the agreement and end"
left="$(find "$work/home/Documents" -mindepth 1 ! -path "$work/home/Documents/VYR Recovery" 2>/dev/null || true)"
[ -z "$left" ] || fail "the program left in Documents: $left"

echo "-- man -l"
page="$(dpkg -L vyrrecovery | grep '/man1/vyrrecovery\.1')"
warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
MANWIDTH=80 man -l "$page" | grep -q "EXIT STATUS" || fail "the manual page does not render"

echo "-- purging"
mapfile -t files < <(dpkg -L vyrrecovery)
DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq vyrrecovery >/dev/null
for f in "${files[@]}"; do
  # Folders shared with other packages stay; the package's own go.
  if [ -d "$f" ] && [ "$f" != /usr/share/doc/vyrrecovery ]; then continue; fi
  [ ! -e "$f" ] || fail "$f is left after the purge"
done
! dpkg-query -W -f='${Status}' vyrrecovery 2>/dev/null | grep -q installed || fail "still listed as installed"

echo "== package check passed: $(basename "$deb"); build $((built - started)) s, whole check $(($(date +%s) - started)) s"
