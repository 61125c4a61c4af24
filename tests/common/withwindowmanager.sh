#!/bin/sh
# Runs a command in the current X display with openbox managing its windows,
# as on a desktop without a theme: waits until the manager has claimed the
# screen, and ends it afterwards.
# usage: withwindowmanager.sh command [arguments]
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Managed once the root names a check window that openbox itself names.
claimed() {
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
}
tries=0
until claimed; do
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
