#!/bin/bash
# Several clocks, each in its zone: three clocks from tikloom.ini (local,
# Asia/Tokyo at 125% with a caption of its own, America/New_York in another
# theme) each show the frame the theme tool draws for its zone; the hot key
# sends them all to the tray and brings them all back; the menu's New clock
# adds one beside the clock clicked and Remove clock takes it away; the file
# keeps them, and what it holds besides, across a restart.
source "$(dirname "$0")/lib_clock.sh" "$1" 226
start_display 1024x400x24
background xlogo -geometry 1024x400+0+0 -bg black -fg black
background trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 24
sleep 0.5
write_ini '[Window]\nLeft=40\nTop=40\nMinimized=0\n\n[Theme]\nFileName=default.tkm\n\n'\
'[Clock2]\nLeft=300\nTop=40\nSize=125\nTimeZone=Asia/Tokyo\nCaption=Tokyo %H:%M\n\n'\
'[Clock3]\nLeft=600\nTop=40\nTheme=slate.tkm\nTimeZone=America/New_York\n\n'\
'[Clock9]\nLeft=1\n; kept as it is\n'

# The clocks' windows in sight, left to right: "id x,y side" each.
clock_windows() {
    local id
    for id in $(xdotool search --pid "$CLOCK_PID" --class '^Tikloom$' 2>/dev/null); do
        xwininfo -id "$id" | awk -v id="$id" '
            /Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2}
            /Map State/{m=$3} END{ if (m == "IsViewable" && w >= 128) print id, x "," y, w }'
    done | sort -t' ' -k2 -n
}
clocks_in_sight() { [ "$(clock_windows | wc -l)" = "$1" ]; }
wait_for_clocks() { wait_until "not $1 clocks in sight: $(clock_windows | wc -l)" clocks_in_sight "$1"; }

start_clock
wait_for_clocks 3
xdotool mousemove 1000 380
sleep 1.5 # faded in
[ "$(clock_windows | awk '{printf "%s %s;", $2, $3}')" = "40,40 128;300,40 160;600,40 128;" ] ||
    fail "the clocks are not where the file has them: $(clock_windows | tr '\n' ';')"

# The frame of a zone's clock at a local time, as the window shows it on
# black without a compositor (the outline's pixels only).
expected() { # local time, out, render options...
    "$CLOCK_FOLDER/tikloom-theme" render --program-folder "$CLOCK_FOLDER" --time "$1" \
        --date "$(date +%F)" "${@:3}" -o "$CLOCK_WORK/frame.png" || fail "render failed"
    convert "$CLOCK_WORK/frame.png" \( +clone -alpha extract -threshold 50% \) \
        -compose multiply -composite -background black -alpha remove -alpha off "$2"
}
# Inside the dial: the outline's cut is another test's.
differing_pixels() { # shown expected
    convert "$1" "$2" -compose difference -composite \
        \( "$CLOCK_WORK/frame.png" -alpha extract -threshold 98% -morphology Erode Disk:2 \) \
        -compose multiply -composite \
        -colorspace gray -threshold 1% -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Just past a second's turn, each clock's square against the frames of that
# second and the one before.
check_clock() { # label, x, y, side, render options...
    local t shown best differing
    t=$(date +%s)
    while [ "$(date +%s)" = "$t" ]; do sleep 0.02; done
    sleep 0.3
    shown=$(date +%T)
    import -window root -crop "$4x$4+$2+$3" +repage "$CLOCK_WORK/shown.png"
    best=
    for t in "$shown" "$(date -d "$shown 1 second ago" +%T)"; do
        expected "$t" "$CLOCK_WORK/expected.png" "${@:5}"
        differing=$(differing_pixels "$CLOCK_WORK/shown.png" "$CLOCK_WORK/expected.png")
        [ -z "$best" ] || [ "$differing" -lt "$best" ] && best=$differing
    done
    [ "$best" = 0 ] || {
        keep_picture "$CLOCK_WORK/shown.png" "world-$1.png"
        fail "$1: the clock differs from its zone's frame of $shown in $best pixels"
    }
}
check_clock local 40 40 128
check_clock tokyo 300 40 160 --time-zone Asia/Tokyo --caption 'Tokyo %H:%M' --scale 1.25
check_clock new-york 600 40 128 --time-zone America/New_York "$CLOCK_FOLDER/Themes/slate.tkm"
screenshot "$CLOCK_WORK/world.png"
keep_picture "$CLOCK_WORK/world.png" world-clocks.png

# The hot key: all of them into the tray, one icon, and all of them back.
xdotool key super+c
wait_for_clocks 0
# In the tray: one small window of the clock's in sight, its icon.
one_tray_icon() {
    [ "$(xdotool search --pid "$CLOCK_PID" --class '^Tikloom$' | while read -r id; do
        xwininfo -id "$id" | awk '/Width:/{w=$2} /Map State/{m=$3} END{if (m == "IsViewable" && w < 128) print}'
    done | wc -l)" = 1 ]
}
wait_until "not one tray icon for the three clocks" one_tray_icon
xdotool key super+c
wait_for_clocks 3

# Ctrl + right click on a clock, then an item of its menu by its letter.
menu_item() { # x y letter
    xdotool mousemove "$1" "$2" keydown ctrl sleep 0.4 click 3 sleep 0.2 keyup ctrl sleep 0.5 key "$3"
}
menu_item 100 100 w # New clock
wait_for_clocks 4
new_clock=$(clock_windows | awk '$2 != "40,40" && $2 != "300,40" && $2 != "600,40"')
[ "$(echo "$new_clock" | awk '{print $3}')" = 128 ] || fail "the new clock: $new_clock"
[ "$(ini_value Clock4 Size)" = 100 ] || fail "the new clock is not saved as [Clock4]"
xy=$(echo "$new_clock" | awk '{print $2}')
menu_item $((${xy%,*} + 64)) $((${xy#*,} + 64)) l # Remove clock
wait_for_clocks 3
[ -z "$(ini_value Clock4 Size)" ] || fail "the removed clock's section stayed"

# Saved at the end with what the file held besides; the same clocks again.
kill -TERM "$CLOCK_PID"
wait_for_exit "$CLOCK_PID"
[ "$(ini_value Clock2 TimeZone)" = Asia/Tokyo ] && [ "$(ini_value Clock2 Caption)" = "Tokyo %H:%M" ] &&
    [ "$(ini_value Clock3 Theme)" = slate.tkm ] && [ "$(ini_value Clock9 Left)" = 1 ] &&
    grep -q '^; kept as it is' "$CLOCK_FOLDER/tikloom.ini" || fail "the file lost a clock's settings"
start_clock
wait_for_clocks 3
[ "$(clock_windows | awk '{printf "%s %s;", $2, $3}')" = "40,40 128;300,40 160;600,40 128;" ] ||
    fail "after a restart the clocks are at $(clock_windows | tr '\n' ';')"
echo PASS
