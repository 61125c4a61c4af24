#!/bin/sh
# Runs a command in a virtual X server of its own: the server picks a free
# display itself (-displayfd), so that tests run side by side never share a
# display the way xvfb-run -a's probe can let them. With --wm, openbox
# manages the windows (withwindowmanager.sh).
# usage: withxserver.sh WIDTHxHEIGHTxDEPTH [--wm] command [arguments]
screen=$1
shift
wm=
if [ "$1" = "--wm" ]; then
  wm=1
  shift
fi
dir=$(mktemp -d) || exit 1
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap 'cleanup; exit 1' HUP INT TERM
mkfifo "$dir/display" || { cleanup; exit 1; }
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
# The number comes once the server accepts clients; nothing if it failed.
read -r display <"$dir/display"
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  cleanup
  exit 1
fi
export DISPLAY=":$display"
unset XAUTHORITY
if [ -n "$wm" ]; then
  sh "$(dirname "$0")/withwindowmanager.sh" "$@"
else
  "$@"
fi
code=$?
cleanup
exit $code
