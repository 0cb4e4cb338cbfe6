#!/bin/bash
# A Wayland compositor that takes the clock's connection and never answers
# (hung, or not a compositor at all) leaves the clock on X11 once its bounded
# wait runs out: the clock shows its X11 window within a few seconds instead
# of hanging, and a second start still reaches it.
source "$(dirname "$0")/lib_clock.sh" "$1" 232
start_display

# A socket where a compositor would listen, whose end accepts and stays silent.
SILENT=$XDG_RUNTIME_DIR/wayland-silent
background python3 -c '
import socket, sys, time
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(8)
held = []
while True:
    held.append(listener.accept()[0])
' "$SILENT"
wait_until "the silent socket did not open" test -S "$SILENT"

write_ini '[Window]\nLeft=100\nTop=100\nMinimized=0\n'
started=$(date +%s%N)
WAYLAND_DISPLAY=wayland-silent start_clock
wait_for_clock
waited_ms=$((($(date +%s%N) - started) / 1000000))
echo "shown on X11 after $waited_ms ms"
[ "$(clock_position)" = 100,100 ] || fail "the X11 clock is at $(clock_position)"
# The clock answers a second start, so its event loop runs.
WAYLAND_DISPLAY=wayland-silent timeout 10 "$CLOCK_FOLDER/tikloom" ||
    fail "a second start did not reach the clock"
kill -TERM "$CLOCK_PID"
wait_for_exit "$CLOCK_PID"
echo PASS
