#!/bin/bash
# A session bus whose socket takes connections and then says nothing. Qt's
# own D-Bus users (the accessibility bridge at the first window shown, the
# tray icon) would wait on it without end:
#  - silent from the start, the clock finds it so before its first window,
#    hides it from Qt, shows, minimises into an XEmbed tray, and a stop
#    signal saves [Window] and ends it;
#  - silent only after the clock's first look (the bridge's connection
#    hangs, the GUI thread with it), a stop signal still saves [Window] and
#    ends the clock, within a few seconds.
source "$(dirname "$0")/lib_clock.sh" "$1" 216
start_display 640x480x24
SILENT_BUS=$(dirname "$0")/silent_bus.py

end_clock_by_signal() { # what
    kill -TERM "$CLOCK_PID"
    wait_for_exit "$CLOCK_PID"
    [ "$EXITED_CODE" = 0 ] || fail "$1: the clock ended with code $EXITED_CODE"
}

# --- Silent from the start ---------------------------------------------------------

background /usr/bin/python3 "$SILENT_BUS" "$CLOCK_WORK/silent"
wait_until "the silent bus did not start" test -S "$CLOCK_WORK/silent"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$CLOCK_WORK/silent
background trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24
sleep 0.5
write_ini '[Window]\nLeft=150\nTop=120\nMinimized=0\n'
start_clock
wait_for_clock
xdotool mousemove 600 400 key super+c
wait_until "the clock did not go into the XEmbed tray" tray_icon
wait_for_map_state IsUnMapped
end_clock_by_signal "silent bus"
[ "$(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)" = 150,120,1 ] ||
    fail "silent bus: saved $(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)"

# --- Silent after the first look ----------------------------------------------------

dbus-daemon --session --nofork --address="unix:path=$CLOCK_WORK/real" >>"$CLOCK_WORK/background.log" 2>&1 &
CLOCK_PIDS+=($!)
wait_until "dbus-daemon did not start" test -S "$CLOCK_WORK/real"
background /usr/bin/python3 "$SILENT_BUS" "$CLOCK_WORK/late" --answer-first "$CLOCK_WORK/real"
wait_until "the late-silent bus did not start" test -S "$CLOCK_WORK/late"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$CLOCK_WORK/late
write_ini '[Window]\nLeft=210\nTop=170\nMinimized=0\n'
start_clock
sleep 3 # stuck showing its first window, or shown
started=$(date +%s%N)
end_clock_by_signal "bus silent after the first look"
ms=$((($(date +%s%N) - started) / 1000000))
echo "ended $ms ms after the stop signal"
[ "$ms" -lt 5000 ] || fail "the stop signal took $ms ms"
[ "$(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)" = 210,170,0 ] ||
    fail "late-silent bus: saved $(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)"
echo PASS
