#!/bin/bash
# The clock as a layer surface of its own in a Wayland session: sway on its
# headless backend, the clock at a frozen time with a solid theme, a native
# window of one colour that logs the clicks it gets, a StatusNotifier tray on
# a session bus. One session for every case:
# - the clock shows exactly at its saved place (a screenshot against the
#   theme tool's picture of that time), whatever zone a bar reserves, above a
#   fullscreen window raised after it;
# - a click on its face and one on a see-through corner reach the window
#   beneath;
# - --toggle minimises it (its picture leaves the screen) and restores it;
# - the tray menu's Move: a drag from the face moves it and the new place is
#   saved, the window beneath getting none of those presses; Escape and a
#   click elsewhere end a move;
# - dragged onto a second output, it shows there at its new place;
# - that output scaled to 2: the clock is drawn at twice the density, matching
#   the theme tool's picture at scale 2 and not an enlargement;
# - sway ending: the clock ends with its place saved.
source "$(dirname "$0")/lib_clock.sh" "$1" 230
source "$(dirname "$0")/lib_sway.sh"

# A bar at the top reserves a zone of the output; the clock's place counts
# from the output's edge all the same.
SWAY_EXTRA_CONFIG='bar {
    position top
}'
start_sway
source "$(dirname "$0")/lib_layer.sh"
layer_screenshot() { sway_screenshot "$1"; }
layer_prepare
start_session_bus bus
SESSION_ENV+=(DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS")
start_layer_tray
start_virtual_pointer
point_at 1200 1000

write_ini '[Window]\nLeft=100\nTop=60\nMinimized=0\n[Theme]\nFileName=solid.tkm\n'
layer_reference 1 "$CLOCK_WORK/reference.png"
layer_reference 2 "$CLOCK_WORK/reference2.png"
layer_start_clock
start_click_target # raised over everything, after the clock

# --- At its saved place, above the window -----------------------------------
wait_for_picture_at 100 60 "$CLOCK_WORK/reference.png" "placed"
exactly_at 100 60 "$CLOCK_WORK/reference.png" "saved place 100,60"
[ -z "$(xdotool search --onlyvisible --pid "$CLOCK_PID" 2>/dev/null)" ] ||
    fail "the clock shows an X11 window"
keep_picture "$CLOCK_WORK/shot.png" layer-sway-placed.png

# --- Clicks pass through ----------------------------------------------------
click_at 164 124
wait_for_press 164 124 "a click on the face"
click_at 101 61
wait_for_press 101 61 "a click on a see-through corner"
point_at 1200 1000

# --- --toggle ---------------------------------------------------------------
as_session_user "$CLOCK_FOLDER/tikloom" --toggle || fail "--toggle failed"
sleep 1.5
layer_screenshot "$CLOCK_WORK/shot.png"
convert -size 128x128 "xc:#$TARGET_COLOR" "$CLOCK_WORK/bare.png"
below "$(crop_error "$CLOCK_WORK/shot.png" 100 60 128 "$CLOCK_WORK/bare.png")" 0.001 ||
    fail "--toggle left the clock on the screen"
as_session_user "$CLOCK_FOLDER/tikloom" --toggle || fail "the second --toggle failed"
wait_for_picture_at 100 60 "$CLOCK_WORK/reference.png" "restored by --toggle"

# --- Move from the tray menu ---------------------------------------------------
before=$(presses)
choose_tray_entry _Move
sleep 0.5
pointer_command glide 164 124 10 || fail "the pointer did not move"
pointer_command button down || fail "no press"
pointer_command glide 264 174 10 glide 364 224 10 || fail "no drag"
pointer_command button up || fail "no release"
point_at 1200 1000
wait_until "the move was not saved" sh -c "grep -q '^Left=300' '$CLOCK_FOLDER/tikloom.ini'"
[ "$(ini_value Window Left),$(ini_value Window Top)" = 300,160 ] ||
    fail "moved by 200,100 from 100,60: saved $(ini_value Window Left),$(ini_value Window Top)"
wait_for_picture_at 300 160 "$CLOCK_WORK/reference.png" "moved"
exactly_at 300 160 "$CLOCK_WORK/reference.png" "moved to 300,160"
[ "$(presses)" = "$before" ] || fail "the window beneath got presses of the move"

# Escape ends a move: the next click reaches the window beneath.
choose_tray_entry _Move
sleep 0.5
# A keyboard the clock learns of when wtype makes it: the key comes a little later.
as_session_user wtype -s 300 -k Escape || fail "wtype did not type"
sleep 0.3
click_at 700 500
wait_for_press 700 500 "a click after Escape"
# A click elsewhere ends a move and goes nowhere; the next one reaches it.
choose_tray_entry _Move
sleep 0.5
before=$(presses)
click_at 800 600
sleep 0.3
[ "$(presses)" = "$before" ] || fail "the click that ended a move reached the window beneath"
click_at 810 610
wait_for_press 810 610 "a click after a move ended by a click elsewhere"
point_at 1200 1000

# --- A second output --------------------------------------------------------------
# Dragged from the first output onto a second one right of it.
sway_msg create_output >/dev/null || fail "sway made no second output"
sway_msg output HEADLESS-2 resolution 1280x1024 position 1280 0 >/dev/null ||
    fail "the second output could not be placed"
pointer_command extent 2560 1024 || fail "the pointer did not take the wider layout"
# A window of the target's colour there too.
sway_msg focus output HEADLESS-2 >/dev/null || fail "the second output took no focus"
session_background sh -c "exec $SESSION_HOME/click_target tikloom-second $TARGET_COLOR \
    >$SESSION_HOME/second.log"
wait_until "no window on the second output" grep -qs shown "$SESSION_HOME/second.log"
choose_tray_entry _Move
sleep 0.5
pointer_command glide 364 224 10 || fail "the pointer did not move"
pointer_command button down || fail "no press"
pointer_command glide 964 224 10 glide 1564 224 10 || fail "no drag"
pointer_command button up || fail "no release"
point_at 2400 1000
wait_until "the move onto the second output was not saved" \
    sh -c "grep -q '^Left=1500' '$CLOCK_FOLDER/tikloom.ini'"
wait_for_picture_at 1500 160 "$CLOCK_WORK/reference.png" "on the second output"
exactly_at 1500 160 "$CLOCK_WORK/reference.png" "moved to 1500,160"

# --- Scale 2 ----------------------------------------------------------------
# The second output's logical size halves: the monitor rules keep the
# clock's centre at its relative place there, (1500,160) going to
# (1358,48), 156,96 in that output's own pixels.
layer_screenshot() { sway_screenshot "$1" HEADLESS-2; }
sway_msg output HEADLESS-2 scale 2 >/dev/null || fail "sway did not scale the output"
wait_for_picture_at 156 96 "$CLOCK_WORK/reference2.png" "scale 2"
exactly_at 156 96 "$CLOCK_WORK/reference2.png" "at scale 2"
keep_picture "$CLOCK_WORK/shot.png" layer-sway-scale2.png
convert "$CLOCK_WORK/reference.png" -filter triangle -resize 200% "$CLOCK_WORK/enlarged.png"
sharp=$(crop_error "$CLOCK_WORK/shot.png" 156 96 256 "$CLOCK_WORK/reference2.png")
enlarged=$(crop_error "$CLOCK_WORK/shot.png" 156 96 256 "$CLOCK_WORK/enlarged.png")
echo "at scale 2: error $sharp against the picture at 2, $enlarged against the enlargement"
below "$(awk -v s="$sharp" 'BEGIN{print 4 * s}')" "$enlarged" || fail "not drawn sharp at scale 2"

# --- sway ends -----------------------------------------------------------------
kill -TERM "$SWAY_PID"
wait_until "the clock outlived sway" sh -c "! kill -0 $CLOCK_PID 2>/dev/null"
[ "$(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)" = 1358,48,0 ] ||
    fail "sway ended: saved $(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)"
echo PASS
