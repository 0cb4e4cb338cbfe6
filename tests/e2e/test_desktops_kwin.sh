#!/bin/bash
# The clock in a KDE Plasma session, through XWayland ([Options] Wayland=0;
# the layer surface is test_layer_kwin.sh's): KWin on its virtual
# backend, a GTK window beneath the clock as the native Wayland window that
# has the keyboard, input through KWin's fake input, and the test's own
# StatusNotifier tray on the session's bus. One session for every case:
# - a saved place of 0,0 is where the clock shows (KWin centres a window
#   that names no place);
# - while that window has the keyboard focus, so that the X server has not seen Ctrl
#   go down, the first Ctrl-drag moves the clock, the first Ctrl+right-click
#   opens its menu and the first Ctrl+double-click sends it to the tray.
source "$(dirname "$0")/lib_clock.sh" "$1" 0
source "$(dirname "$0")/lib_kwin.sh"
TRAY_HELPER=$(dirname "$0")/status_notifier_tray.py
LEFT_CTRL=29 # its Linux input code

start_kwin
cp "$(dirname "$0")/wayland_window.py" "$SESSION_HOME/window.py"
session_background env GDK_BACKEND=wayland /usr/bin/python3 "$SESSION_HOME/window.py"
start_virtual_pointer
cp "$TRAY_HELPER" "$SESSION_HOME/tray.py"
session_background /usr/bin/python3 "$SESSION_HOME/tray.py" "$SESSION_HOME/sni.state"
wait_until "the StatusNotifier tray did not start" test -s "$SESSION_HOME/sni.state"
point_at 1200 900

# --- A saved place of 0,0 -------------------------------------------------------

write_ini '[Window]\nLeft=0\nTop=0\nMinimized=0\n[Theme]\nFileName=default.tkm\n[Options]\nWayland=0\n'
start_session_clock XDG_CURRENT_DESKTOP=KDE
wait_for_clock
sleep 0.5
[ "$(clock_position)" = 0,0 ] || fail "saved at 0,0, shown at $(clock_position)"
stop_session_clock

# --- The first Ctrl action while the window has the keyboard ---------------------------

write_ini '[Window]\nLeft=300\nTop=300\nMinimized=0\n[Theme]\nFileName=default.tkm\n[Options]\nWayland=0\n'
start_session_clock XDG_CURRENT_DESKTOP=KDE
wait_for_clock
sleep 0.5
[ "$(clock_position)" = 300,300 ] || fail "saved at 300,300, shown at $(clock_position)"

# A click on the window gives it the keyboard; Ctrl then goes down there, and the
# pointer comes onto the clock in motions, as a mouse does.
ctrl_over_clock_from_beneath() { # x y on the clock
    pointer_command glide 1000 800 5 button down button up sleep 300 key $LEFT_CTRL down \
        sleep 200 glide "$1" "$2" 10 sleep 300 || fail "no input through KWin's fake input"
}
ctrl_up() { pointer_command key $LEFT_CTRL up sleep 300 || fail "Ctrl did not come up"; }

ctrl_over_clock_from_beneath 364 364
pointer_command button down glide 376 370 3 sleep 300 glide 564 464 20 button up ||
    fail "no drag"
ctrl_up
read -r x y < <(clock_position | tr , ' ')
[ "$x" -ge 480 ] && [ "$x" -le 500 ] && [ "$y" -ge 390 ] && [ "$y" -le 400 ] ||
    fail "the first Ctrl-drag of 200,100 from 300,300 left the clock at $x,$y"
echo "the first Ctrl-drag of 200,100 took the clock from 300,300 to $x,$y"

# Viewable windows of the clock other than the clock: its menu.
menu_shown() {
    local id
    for id in $(xdotool search --pid "$CLOCK_PID" 2>/dev/null); do
        [ "$id" = "$CLOCK_WINDOW" ] && continue
        xwininfo -id "$id" | grep -q IsViewable && return 0
    done
    return 1
}
no_menu() { ! menu_shown; }
ctrl_over_clock_from_beneath $((x + 64)) $((y + 64))
pointer_command button down right button up right || fail "no right click"
ctrl_up
wait_until "the first Ctrl+right-click opened no menu" menu_shown
pointer_command glide 1000 800 5 button down button up || fail "no click on the window"
wait_until "the menu stayed" no_menu

item_registered() { grep -q '^item ' "$SESSION_HOME/sni.state"; }
hidden() { [ "$(map_state)" = IsUnMapped ]; }
ctrl_over_clock_from_beneath $((x + 64)) $((y + 64))
pointer_command button down button up sleep 80 button down button up || fail "no double click"
ctrl_up
wait_until "the first Ctrl+double-click did not send the clock to the tray" item_registered
wait_until "the clock stayed on the screen after its Ctrl+double-click" hidden
stop_session_clock
echo PASS
