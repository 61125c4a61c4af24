#!/bin/sh
# Runs a command in the current X display with openbox managing its windows,
# as on a desktop without a theme: waits until the manager has claimed the
# screen, and ends it afterwards.
# usage: withwindowmanager.sh command [arguments]
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "openbox did not start" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
VYR_WINDOW_MANAGER=openbox "$@"
code=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $code
