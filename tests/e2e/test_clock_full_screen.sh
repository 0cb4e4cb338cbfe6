#!/bin/bash
# Out of the way of full-screen programs, on two monitors side by side under
# a window manager (openbox, then i3; TIKLOOM_E2E_WM names one), with the
# clock on the left one and a GTK window on each:
#  - full screen on the right monitor, the clock stays;
#  - full screen and active on the left, the clock goes out of sight (still
#    mapped, with an empty shape) and the full-screen window keeps the focus;
#    back from full screen (or another window active, or the full-screen one
#    minimised, where the window manager minimises), the clock is back at
#    once, where it was, and the active window is still the one that was;
#  - minimised through the hot key while out of sight it goes to the tray and
#    stays there when the full-screen program ends; restored while one covers
#    it, it stays out of sight until that ends;
#  - the place and the shown state are saved as they were;
#  - with [Options] HideInFullScreen=0 the clock stays on top throughout.
if [ -z "${TIKLOOM_E2E_WM:-}" ]; then
    TIKLOOM_E2E_WM=openbox bash "$0" "$@" || exit 1
    exec env TIKLOOM_E2E_WM=i3 bash "$0" "$@"
fi
case $TIKLOOM_E2E_WM in
openbox) DISPLAY_NUMBER=221 ;;
i3) DISPLAY_NUMBER=222 ;;
*) echo "unknown window manager $TIKLOOM_E2E_WM" >&2 && exit 2 ;;
esac
source "$(dirname "$0")/lib_clock.sh" "$1" "$DISPLAY_NUMBER"
WINDOW_HELPER=$(dirname "$0")/full_screen_window.py
echo "--- under $TIKLOOM_E2E_WM"

start_display 1600x600x24
xrandr --setmonitor LEFT 800/211x600/158+0+0 screen >/dev/null &&
    xrandr --setmonitor RIGHT 800/211x600/158+800+0 none >/dev/null ||
    fail "could not split the screen into two monitors"
case $TIKLOOM_E2E_WM in
i3)
    # The test's windows float too, so they stay where they ask to be.
    printf '%s\n' '# i3 config file (v4)' 'font pango:monospace 8' 'focus_follows_mouse no' \
        'for_window [class="^Tikloom$"] floating enable' \
        'for_window [title="^fs-"] floating enable' >"$CLOCK_WORK/i3.config"
    background i3 -c "$CLOCK_WORK/i3.config"
    ;;
openbox) background openbox --config-file /dev/null ;;
esac
for i in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
background trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24
sleep 0.5
xdotool mousemove 700 550 # far from the clock, on neither window

# A GTK window of the helper, driven through two pipes.
declare -A WINDOW_IN WINDOW_OUT
start_window() { # title x y width height
    mkfifo "$CLOCK_WORK/$1.in" "$CLOCK_WORK/$1.out"
    GDK_BACKEND=x11 /usr/bin/python3 "$WINDOW_HELPER" "$@" <"$CLOCK_WORK/$1.in" \
        >"$CLOCK_WORK/$1.out" 2>>"$CLOCK_WORK/background.log" &
    CLOCK_PIDS+=($!)
    exec {in}>"$CLOCK_WORK/$1.in" {out}<"$CLOCK_WORK/$1.out"
    WINDOW_IN[$1]=$in WINDOW_OUT[$1]=$out
    wait_until "no window $1" xdotool search --onlyvisible --name "^$1\$"
}
window_x() { # title
    xwininfo -id "$(xdotool search --name "^$1\$")" | awk '/Absolute upper-left X/{print $4}'
}
window() { # title command
    local answer
    echo "$2" >&"${WINDOW_IN[$1]}"
    read -r -t 10 answer <&"${WINDOW_OUT[$1]}" && [ "$answer" = ok ] ||
        fail "$1 did not carry out $2 (${answer:-no answer})"
}
active_title() {
    xdotool getwindowname "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" 2>/dev/null
}
# Out of sight: an empty shape, where nothing shows and nothing takes input,
# on a window the clock keeps mapped. (i3 also unmaps the frames of floating
# windows behind a full-screen one, and maps a new one there only once that
# ends.)
empty_shape() { xwininfo -shape -id "$CLOCK_WINDOW" | grep -q 'Window shape extents: *0x0+'; }
shown() { [ "$(map_state)" != IsUnMapped ] && ! empty_shape; }
hidden() { empty_shape && no_tray_icon; }
in_tray() { [ "$(map_state)" = IsUnMapped ] && has_tray_icon; }
# The icon in the tray: the clock's other mapped window (i3 hides the tray
# behind a full-screen window).
has_tray_icon() {
    local id
    for id in $(xdotool search --pid "$CLOCK_PID" --class '^Tikloom$' 2>/dev/null); do
        [ "$id" != "$CLOCK_WINDOW" ] && xwininfo -id "$id" | grep -qE 'IsViewable|IsUnviewable' &&
            return 0
    done
    return 1
}
no_tray_icon() { ! has_tray_icon; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Shown again within a second of $1 ms, where it was before, and in view
# unless the window manager itself keeps it behind a full-screen window.
back_at_once() { # since what [behind]
    local i
    for i in $(seq 100); do
        shown && break
        sleep 0.01
    done
    shown || fail "the clock did not come back when $2"
    local took=$(($(now_ms) - $1))
    echo "back within $took ms when $2"
    [ "$took" -le 1000 ] || fail "the clock came back only $took ms after $2"
    [ "$(clock_position)" = "$CLOCK_PLACE" ] ||
        fail "back at $(clock_position) when $2, not where it was ($CLOCK_PLACE)"
    [ "${3:-}" = behind ] || [ "$(map_state)" = IsViewable ] ||
        fail "the window manager keeps the clock out of view ($(map_state)) when $2"
}
# Still shown after a second.
stays() { # why
    sleep 1
    shown && [ "$(map_state)" = IsViewable ] || fail "the clock was hidden when $1 ($(map_state))"
}

start_window fs-right 1000 100 400 300
start_window fs-left 300 250 400 200
# i3 puts a new floating window on the focused monitor, whatever place it
# asks for, and the clock after them on the left one.
if [ "$TIKLOOM_E2E_WM" = i3 ]; then
    i3-msg -q '[title="^fs-right$"] move position 1000 100'
    i3-msg -q '[title="^fs-left$"] move position 300 250'
    i3-msg -q '[title="^fs-left$"] focus'
fi
[ "$(window_x fs-right)" -ge 800 ] && [ "$(window_x fs-left)" -lt 800 ] ||
    fail "the windows are not on their monitors: fs-right at x $(window_x fs-right), fs-left at $(window_x fs-left)"

write_ini '[Window]\nLeft=100\nTop=100\nMinimized=0\n'
start_clock
wait_for_clock
sleep 0.5
CLOCK_PLACE=$(clock_position)
[ "${CLOCK_PLACE%,*}" -lt 700 ] || fail "the clock is not on the left monitor: at $CLOCK_PLACE"

# Full screen on the other monitor.
window fs-right present
window fs-right full
stays "a window was full screen on the other monitor"

# Full screen in front on the clock's monitor.
window fs-left present
window fs-left full
wait_until "the clock stayed in front of a full-screen window on its monitor" hidden
[ "$(active_title)" = fs-left ] || fail "the hidden clock took the focus: $(active_title) is active"
[ "$(map_state)" != IsUnMapped ] || fail "the clock's window was withdrawn, to be placed anew"
start=$(now_ms)
window fs-left normal
back_at_once "$start" "the window left full screen"
[ "$(active_title)" = fs-left ] || fail "the clock took the focus as it came back: $(active_title)"

# Another window comes in front: the full-screen one on the right.
window fs-left full
wait_until "not hidden for full screen the second time" hidden
start=$(now_ms)
window fs-right present
# i3 keeps the floating windows of a workspace behind its full-screen window,
# active or not.
behind=
[ "$TIKLOOM_E2E_WM" = i3 ] && behind=behind
back_at_once "$start" "a window on the other monitor became active" $behind

if [ "$TIKLOOM_E2E_WM" = openbox ]; then # i3 minimises nothing
    window fs-left present
    wait_until "not hidden when the full-screen window came in front again" hidden
    start=$(now_ms)
    window fs-left iconify
    back_at_once "$start" "the full-screen window was minimised"
    window fs-left normal
fi

# Minimised while hidden: into the tray, and there it stays.
window fs-left present
window fs-left full
wait_until "not hidden before the minimise" hidden
xdotool key super+c
wait_until "the hot key did not minimise the hidden clock" has_tray_icon
in_tray || fail "the clock minimised while out of sight is still mapped"
window fs-left normal
sleep 1
in_tray || fail "the minimised clock showed when the full-screen program ended"
has_tray_icon || fail "the tray icon went when the full-screen program ended"
# Restored while a full-screen window covers it: it waits out of the way.
window fs-left full
xdotool key super+c
wait_until "the hot key did not restore the clock" no_tray_icon
sleep 1
hidden || fail "the clock restored in front of a full-screen window"
start=$(now_ms)
window fs-left normal
back_at_once "$start" "the full-screen program ended after the restore"

kill -TERM "$CLOCK_PID"
wait_for_exit "$CLOCK_PID"
[ "$(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)" = 100,100,0 ] ||
    fail "saved $(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)"

# The setting off: on top of everything.
write_ini '[Window]\nLeft=100\nTop=100\nMinimized=0\n[Options]\nHideInFullScreen=0\n'
start_clock
wait_for_clock
window fs-left present
window fs-left full
sleep 1
shown || fail "the clock went out of sight with HideInFullScreen=0"
screenshot "$CLOCK_WORK/kept.png"
keep_picture "$CLOCK_WORK/kept.png" full-screen-kept-$TIKLOOM_E2E_WM.png
echo "with HideInFullScreen=0: the clock $(map_state), pixel at its centre $(pixel 164 164)"
echo PASS
