#!/usr/bin/env bash
# Kalkuron as a native Wayland client, under scripts/desktop-session --wayland:
#   scripts/desktop-session --wayland tests/desktop/wayland_test.sh WAYLAND_WINDOW_TESTS PROGRAM
# First the window against the title bar's state requests (maximise, full
# screen, minimise), which weston must have seen and answered without a
# protocol error; then the program itself, whose app id weston must see as
# the name of its desktop entry.
set -euo pipefail
window_tests=$1
program=$2
here=$(dirname "$0")
desktop_entry=$here/../../resources/org.kalkuron.Kalkuron.desktop

fail() {
    echo "FAILED: $*"
    exit 1
}

# weston's log from line $1 on: what it saw since then.
log_since() { tail -n "+$1" "$WESTON_LOG"; }

# Qt's Wayland text input dereferences the keyboard's seat, and a headless
# weston has no seat: typing needs Qt's plain input instead.
export QT_IM_MODULE=none

echo "-- the window against the compositor's states"
"$window_tests" --gtest_filter='States/WaylandWindowTest.*'
for request in set_maximized unset_maximized set_fullscreen unset_fullscreen set_minimized; do
    grep -q "rq xdg_toplevel@[0-9]*\.$request(" "$WESTON_LOG" || fail "weston saw no $request request"
done
grep -q 'xdg_toplevel@[0-9]*\.configure([1-9]' "$WESTON_LOG" || fail "weston never gave the window a size"
if grep 'wl_display@1\.error' "$WESTON_LOG"; then fail "weston sent a protocol error"; fi
echo "weston saw set_maximized, set_fullscreen and set_minimized answered, and no protocol error"

echo "-- the program's app id"
app_id=$(basename "$desktop_entry" .desktop)
start=$(($(wc -l <"$WESTON_LOG") + 1))
"$program" &
pid=$!
seen=""
for _ in $(seq 100); do
    seen=$(log_since "$start" | grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' | head -n 1 || true)
    [ -n "$seen" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "the program ended early"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "weston saw: $seen"
[ "$seen" != "" ] || fail "weston saw no app id in 10 s"
[[ "$seen" == *".set_app_id(\"$app_id\")" ]] || fail "the app id is not $app_id, the desktop entry's name"
echo "passed"
