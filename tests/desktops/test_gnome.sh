#!/bin/bash
# The clock in a GNOME session, through XWayland: GNOME Shell 43 headless on
# a virtual monitor, with the AppIndicator extension as its tray, foot as a
# native Wayland window beneath the clock, input through the shell's virtual
# devices. Usage: test_gnome.sh PROGRAM_FOLDER [TRIPS [SESSION_ENDS]]
# - TRIPS trips to the tray (14) and four starts minimised: each time the
#   extension shows the icon and keeps it, with the time as what a screen
#   reader says of it, and asks for nothing the item lacks;
# - while foot has the keyboard focus, so that the X server has not seen Ctrl
#   go down, the first Ctrl-drag moves the clock, the first Ctrl+right-click
#   opens its menu and the first Ctrl+double-click sends it to the tray;
# - SESSION_ENDS (12) times, a Ctrl-drag and the session's end: the shell
#   ends, XWayland with it, and the dragged place is saved, under the GTK
#   platform theme Qt loads on GNOME.
source "$(dirname "$0")/../e2e/lib_clock.sh" "$1" 0
source "$(dirname "$0")/lib_gnome.sh"
TRIPS=${2:-14}
SESSION_ENDS=${3:-12}
MINIMISED_STARTS=4
# The extension drops an item it cannot read within about a second of its
# registration; an icon still there after this long stays.
ICON_SETTLES=2.5

start_gnome
session_background foot --maximized sh -c 'while :; do sleep 60; done'
sleep 1

clock_env=(XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland)
toggle() { as_session_user env "${clock_env[@]}" "$CLOCK_FOLDER/tikloom" --toggle; }
shown() { [ "$(map_state)" = IsViewable ]; }
hidden() { [ "$(map_state)" = IsUnMapped ]; }
# The clock's icons on the panel, each with the name a screen reader says.
panel_icons() {
    gnome_eval 'Object.entries(Main.panel.statusArea).filter(([k, v]) =>
        k.startsWith("appindicator-") && v && v.visible).map(([k, v]) => v.accessible_name)'
}
log_lines() { grep -c "$1" "$CLOCK_WORK/background.log"; }

# --- The tray ---------------------------------------------------------------------

missing_icons=0
unspoken_icons=0
missing_property_errors=$(log_lines 'no property')
dropped_before=$(log_lines 'While initalizing proxy')
check_icon() { # what
    sleep "$ICON_SETTLES"
    local icons
    icons=$(panel_icons)
    if [ "$icons" = "[]" ]; then
        echo "$1: no icon on the panel" >&2
        missing_icons=$((missing_icons + 1))
    elif ! grep -qE '^\["Tikloom [0-9]{1,2}:[0-9]{2}' <<<"$icons"; then
        echo "$1: the icon is said as $icons" >&2
        unspoken_icons=$((unspoken_icons + 1))
    fi
}

write_ini '[Window]\nLeft=300\nTop=300\nMinimized=0\n[Theme]\nFileName=default.tkm\n'
start_session_clock "${clock_env[@]}"
wait_for_clock
for trip in $(seq "$TRIPS"); do
    toggle || fail "--toggle failed"
    wait_until "trip $trip: the clock stayed on the screen" hidden
    check_icon "trip $trip"
    toggle || fail "--toggle failed"
    wait_until "trip $trip: the clock did not come back" shown
done
stop_session_clock
for start in $(seq "$MINIMISED_STARTS"); do
    write_ini '[Window]\nLeft=300\nTop=300\nMinimized=1\n[Theme]\nFileName=default.tkm\n'
    start_session_clock "${clock_env[@]}"
    check_icon "start $start minimised"
    stop_session_clock
done
dropped=$(($(log_lines 'While initalizing proxy') - dropped_before))
missing=$(($(log_lines 'no property') - missing_property_errors))
echo "of $TRIPS trips and $MINIMISED_STARTS starts minimised, $missing_icons without an icon" \
    "(items dropped: $dropped), $unspoken_icons with an icon not said as the time;" \
    "missing properties asked for: $missing"
[ "$missing_icons" = 0 ] && [ "$dropped" = 0 ] || fail "the tray lost the clock's icon"
[ "$unspoken_icons" = 0 ] || fail "the icon is not said as the time"
[ "$missing" = 0 ] || fail "the tray asked for properties the item lacks: $(grep -m1 'no property' \
    "$CLOCK_WORK/background.log")"

# --- The first Ctrl action while foot has the keyboard -------------------------------

write_ini '[Window]\nLeft=300\nTop=300\nMinimized=0\n[Theme]\nFileName=default.tkm\n'
start_session_clock "${clock_env[@]}"
wait_for_clock
sleep 0.5
read -r x y < <(clock_position | tr , ' ')

# A click on foot gives it the keyboard; Ctrl then goes down there, and the
# pointer comes onto the clock in motions, as a mouse does.
ctrl_over_clock_from_foot() { # x y on the clock
    gnome_point_at 1000 800
    gnome_glide 1000 800 1
    gnome_click 1000 800
    sleep 0.3
    gnome_key $KEY_CONTROL_L down
    sleep 0.2
    gnome_glide "$1" "$2" 10
    sleep 0.3
}
ctrl_up() {
    gnome_key $KEY_CONTROL_L up
    sleep 0.3
}

ctrl_over_clock_from_foot $((x + 64)) $((y + 64))
gnome_button 1 down
gnome_glide $((x + 76)) $((y + 70)) 3
sleep 0.3
gnome_glide $((x + 264)) $((y + 164)) 20
gnome_button 1 up
ctrl_up
read -r x2 y2 < <(clock_position | tr , ' ')
[ $((x2 - x)) -ge 180 ] && [ $((x2 - x)) -le 200 ] && [ $((y2 - y)) -ge 90 ] &&
    [ $((y2 - y)) -le 100 ] ||
    fail "the first Ctrl-drag of 200,100 from $x,$y left the clock at $x2,$y2"
echo "the first Ctrl-drag of 200,100 took the clock from $x,$y to $x2,$y2"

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
ctrl_over_clock_from_foot $((x2 + 64)) $((y2 + 64))
gnome_button 3 down
gnome_button 3 up
ctrl_up
wait_until "the first Ctrl+right-click opened no menu" menu_shown
gnome_click 1000 800
wait_until "the menu stayed" no_menu

ctrl_over_clock_from_foot $((x2 + 64)) $((y2 + 64))
gnome_button 1 down
gnome_button 1 up
sleep 0.08
gnome_button 1 down
gnome_button 1 up
ctrl_up
wait_until "the first Ctrl+double-click did not send the clock to the tray" hidden
stop_session_clock

# --- A drag, then the session ends ---------------------------------------------

lost=0
for end in $(seq "$SESSION_ENDS"); do
    [ "$end" = 1 ] || start_gnome_shell
    write_ini '[Window]\nLeft=300\nTop=300\nMinimized=0\n[Theme]\nFileName=default.tkm\n'
    start_session_clock "${clock_env[@]}"
    wait_for_clock
    sleep 0.5
    read -r x y < <(clock_position | tr , ' ')
    # The clock takes the keyboard first, so this drag does not depend on
    # the press bringing Ctrl.
    gnome_point_at $((x + 60)) $((y + 60))
    gnome_glide $((x + 64)) $((y + 64)) 2
    gnome_click $((x + 64)) $((y + 64))
    sleep 0.3
    gnome_key $KEY_CONTROL_L down
    sleep 0.3
    gnome_button 1 down
    gnome_glide $((x + 76)) $((y + 70)) 3
    sleep 0.3
    gnome_glide $((x + 164)) $((y + 114)) 10
    gnome_button 1 up
    gnome_key $KEY_CONTROL_L up
    sleep 0.5
    read -r x2 y2 < <(clock_position | tr , ' ')
    [ "$x2,$y2" != "$x,$y" ] || fail "end $end: the Ctrl-drag did not move the clock"
    end_gnome_shell
    wait_until "end $end: the clock outlived the session" sh -c "! kill -0 $CLOCK_PID"
    saved="$(ini_value Window Left),$(ini_value Window Top)"
    if [ "$saved" != "$((x2 - x + 300)),$((y2 - y + 300))" ]; then
        echo "end $end: dragged from $x,$y to $x2,$y2, saved $saved" >&2
        lost=$((lost + 1))
    fi
done
echo "the dragged place lost at $lost of $SESSION_ENDS session ends"
[ "$lost" = 0 ] || fail "the dragged place was lost at the session's end"
echo PASS
