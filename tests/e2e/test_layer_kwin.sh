#!/bin/bash
# The clock as a layer surface of its own under KDE Plasma's compositor:
# KWin on its virtual backend at a fractional scale of 1.5 (the clock draws
# at the scale KWin asks for and lays its buffer on the surface through a
# viewport), the clock at a frozen time with a solid theme, a native window
# of one colour that logs its clicks, a StatusNotifier tray:
# - the clock shows exactly at its saved place, at 1.5 times the density
#   (a screenshot against the theme tool's picture at that scale), above a
#   fullscreen window raised after it;
# - a click on its face and one on a see-through corner reach the window
#   beneath;
# - --toggle minimises and restores it;
# - the tray menu's Move: a drag from the face moves it and the place is
#   saved; Escape ends a move;
# - two clocks, the second at 150% in UTC: each a surface of its own at its
#   place and size, the second moved by its own Move in the tray menu;
# - KWin ending: the clock ends with its place saved.
source "$(dirname "$0")/lib_clock.sh" "$1" 231
source "$(dirname "$0")/lib_kwin.sh"

start_kwin 1.5
source "$(dirname "$0")/lib_layer.sh"
layer_prepare
start_layer_tray
start_virtual_pointer
point_at 800 650

write_ini '[Window]\nLeft=100\nTop=60\nMinimized=0\n[Theme]\nFileName=solid.tkm\n'
layer_reference 1.5 "$CLOCK_WORK/reference.png"
layer_start_clock
start_click_target

# --- At its saved place, at the output's scale, above the window ----------------
wait_for_picture_at 150 90 "$CLOCK_WORK/reference.png" "placed"
exactly_at 150 90 "$CLOCK_WORK/reference.png" "saved place 100,60 at 150,90 on the screen"
keep_picture "$CLOCK_WORK/shot.png" layer-kwin-placed.png
[ -z "$(xdotool search --onlyvisible --pid "$CLOCK_PID" 2>/dev/null)" ] ||
    fail "the clock shows an X11 window"

# --- Clicks pass through ----------------------------------------------------
click_at 164 124
wait_for_press 164 124 "a click on the face"
click_at 101 61
wait_for_press 101 61 "a click on a see-through corner"
point_at 800 650

# --- --toggle ---------------------------------------------------------------
as_session_user "$CLOCK_FOLDER/tikloom" --toggle || fail "--toggle failed"
sleep 1.5
layer_screenshot "$CLOCK_WORK/shot.png"
convert -size 192x192 "xc:#$TARGET_COLOR" "$CLOCK_WORK/bare.png"
below "$(crop_error "$CLOCK_WORK/shot.png" 150 90 192 "$CLOCK_WORK/bare.png")" 0.001 ||
    fail "--toggle left the clock on the screen"
as_session_user "$CLOCK_FOLDER/tikloom" --toggle || fail "the second --toggle failed"
wait_for_picture_at 150 90 "$CLOCK_WORK/reference.png" "restored by --toggle"

# --- Move from the tray menu ---------------------------------------------------
before=$(presses)
choose_tray_entry _Move
sleep 0.5
point_at 164 124
pointer_command button down || fail "no press"
pointer_command glide 264 174 10 glide 364 224 10 || fail "no drag"
pointer_command button up || fail "no release"
point_at 800 650
wait_until "the move was not saved" sh -c "grep -q '^Left=300' '$CLOCK_FOLDER/tikloom.ini'"
[ "$(ini_value Window Left),$(ini_value Window Top)" = 300,160 ] ||
    fail "moved by 200,100 from 100,60: saved $(ini_value Window Left),$(ini_value Window Top)"
wait_for_picture_at 450 240 "$CLOCK_WORK/reference.png" "moved"
exactly_at 450 240 "$CLOCK_WORK/reference.png" "moved to 300,160"
[ "$(presses)" = "$before" ] || fail "the window beneath got presses of the move"
choose_tray_entry _Move
sleep 0.5
pointer_command key 1 down key 1 up || fail "no Escape"
sleep 0.3
click_at 500 400
wait_for_press 500 400 "a click after Escape"

# --- Two clocks --------------------------------------------------------------------
kill -TERM "$CLOCK_PID"
wait_until "the clock did not end" sh -c "! kill -0 $CLOCK_PID 2>/dev/null"
write_ini '[Window]\nLeft=300\nTop=160\nMinimized=0\n[Theme]\nFileName=solid.tkm\n'\
'[Clock2]\nLeft=500\nTop=60\nSize=150\nTimeZone=UTC\n'
layer_reference 2.25 "$CLOCK_WORK/reference-utc.png" --time-zone UTC
layer_start_clock
wait_for_picture_at 450 240 "$CLOCK_WORK/reference.png" "the first of two clocks"
wait_for_picture_at 750 90 "$CLOCK_WORK/reference-utc.png" "the second clock at 150%"
exactly_at 750 90 "$CLOCK_WORK/reference-utc.png" "the second clock at 500,60, 150%"
choose_tray_entry "_Move UTC"
sleep 0.5
point_at 596 156 # the face, in logical pixels
pointer_command button down || fail "no press"
pointer_command glide 646 156 10 glide 696 156 10 || fail "no drag"
pointer_command button up || fail "no release"
point_at 800 650
wait_until "the second clock's move was not saved" sh -c "grep -q '^Left=600' '$CLOCK_FOLDER/tikloom.ini'"
[ "$(ini_value Clock2 Left),$(ini_value Clock2 Top),$(ini_value Window Left)" = 600,60,300 ] ||
    fail "moved the second clock by 100,0: saved $(ini_value Clock2 Left),$(ini_value Clock2 Top)"
wait_for_picture_at 900 90 "$CLOCK_WORK/reference-utc.png" "the second clock moved"

# --- KWin ends -----------------------------------------------------------------
kill -TERM "$KWIN_PID"
wait_until "the clock outlived KWin" sh -c "! kill -0 $CLOCK_PID 2>/dev/null"
[ "$(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)" = 300,160,0 ] ||
    fail "KWin ended: saved $(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)"
echo PASS
