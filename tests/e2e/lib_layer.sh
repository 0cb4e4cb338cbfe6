# Shared steps of the tests of the clock as a Wayland layer surface, under a
# compositor started by lib_sway.sh or lib_kwin.sh. The compositor's library
# gives: as_session_user, session_background, pointer_command and point_at
# (the test pointer), and layer_screenshot FILE (the whole output, in device
# pixels). Sourced after it.
#
# The clock runs at a frozen time and with a theme at full opacity, so that
# what the compositor shows can be compared pixel for pixel with the theme
# tool's picture of that time, drawn over the colour of the window beneath.

LAYER_DATE=2026-03-14
LAYER_TIME=10:08:37
TARGET_COLOR=204060
FAKETIME_LIBRARY=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# A crop of the screen that is the clock's picture differs from the theme
# tool's by rounding alone; one a pixel off differs by far more.
MATCH_MAE=0.006

layer_prepare() {
    local target=${TIKLOOM_CLICK_TARGET:-}
    [ -x "$target" ] || fail "no click target client (TIKLOOM_CLICK_TARGET='$target')"
    [ -r "$FAKETIME_LIBRARY" ] || fail "libfaketime is not installed"
    cp "$target" "$SESSION_HOME/click_target"
    # The default theme, solid at every distance from the pointer.
    sed -e 's/^Min=20/Min=100/' -e 's/^Max=70/Max=100/' "$CLOCK_FOLDER/Themes/default.tkm" \
        >"$CLOCK_FOLDER/Themes/solid.tkm"
    chown "$SESSION_USER" "$CLOCK_FOLDER/Themes/solid.tkm" "$SESSION_HOME/click_target"
}

# The theme tool's picture at that ratio over the target's colour.
layer_reference() { # ratio out.png [render options]
    local side
    side=$(awk -v r="$1" 'BEGIN{printf "%d", 128 * r + 0.5}')
    "$CLOCK_FOLDER/tikloom-theme" render --program-folder "$CLOCK_FOLDER" \
        "$CLOCK_FOLDER/Themes/solid.tkm" --time "$LAYER_TIME" --date "$LAYER_DATE" \
        --scale "$1" "${@:3}" -o "$CLOCK_WORK/render.png" 2>>"$CLOCK_WORK/background.log" ||
        fail "the theme tool drew nothing"
    convert -size "${side}x$side" "xc:#$TARGET_COLOR" "$CLOCK_WORK/render.png" -composite "$2"
}

# The clock, as the session's user, at the frozen time (its timers run on
# the real monotonic clock). CLOCK_PID is the clock's own process. (The
# faked time's library comes before a sanitizer build's runtime; the
# sanitizer is told that is fine.)
layer_start_clock() {
    local asan="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    rm -f "$SESSION_HOME/clock.pid"
    session_background sh -c "echo \$\$ >$SESSION_HOME/clock.pid && \
        exec env LD_PRELOAD=$FAKETIME_LIBRARY FAKETIME='$LAYER_DATE $LAYER_TIME' \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 ASAN_OPTIONS='$asan' \
        UBSAN_OPTIONS='${UBSAN_OPTIONS:-}' $CLOCK_FOLDER/tikloom"
    wait_until "the clock did not start" test -s "$SESSION_HOME/clock.pid"
    CLOCK_PID=$(cat "$SESSION_HOME/clock.pid")
}

# How far the screen's square of `side` at x,y is from a picture, as
# ImageMagick's normalised mean error.
crop_error() { # shot x y side picture
    convert "$1" -crop "$4x$4+$2+$3" +repage "$CLOCK_WORK/crop.png"
    compare -metric MAE "$CLOCK_WORK/crop.png" "$5" null: 2>&1 | awk '{gsub(/[()]/, "", $2); print $2}'
}

below() { awk -v a="$1" -v b="$2" 'BEGIN{exit !(a < b)}'; }

# Waits up to 10 s until the screen shows the picture at x,y (device pixels).
wait_for_picture_at() { # x y picture what
    local side i error=1
    side=$(identify -format %w "$3")
    for i in $(seq 40); do
        layer_screenshot "$CLOCK_WORK/shot.png" || fail "no screenshot"
        error=$(crop_error "$CLOCK_WORK/shot.png" "$1" "$2" "$side" "$3")
        below "$error" "$MATCH_MAE" && return 0
        sleep 0.25
    done
    keep_picture "$CLOCK_WORK/shot.png" "layer-$4.png"
    fail "$4: the screen at $1,$2 is not the clock's picture (error $error)"
}

# The last screenshot is the picture at x,y and at no place a pixel off.
exactly_at() { # x y picture what
    local side here dx dy off
    side=$(identify -format %w "$3")
    here=$(crop_error "$CLOCK_WORK/shot.png" "$1" "$2" "$side" "$3")
    for dx in -1 0 1; do
        for dy in -1 0 1; do
            [ "$dx$dy" = 00 ] && continue
            off=$(crop_error "$CLOCK_WORK/shot.png" $(($1 + dx)) $(($2 + dy)) "$side" "$3")
            below "$here" "$off" && below "$(awk -v h="$here" 'BEGIN{print 3 * h}')" "$off" ||
                fail "$4: the picture at $(($1 + dx)),$(($2 + dy)) is as close ($off) as at $1,$2 ($here)"
        done
    done
    echo "$4: the clock's picture at $1,$2 (error $here)"
}

# A native window of the target's colour over the whole output, logging the
# presses it gets into SESSION_HOME/clicks.log.
start_click_target() {
    rm -f "$SESSION_HOME/clicks.log"
    session_background sh -c "exec $SESSION_HOME/click_target tikloom-target $TARGET_COLOR \
        >$SESSION_HOME/clicks.log"
    wait_until "the click target did not show" grep -qs shown "$SESSION_HOME/clicks.log"
    sleep 0.3
}

presses() { grep -c '^press' "$SESSION_HOME/clicks.log"; }

click_at() { # x y
    point_at "$1" "$2"
    pointer_command button down && pointer_command button up || fail "no click"
}

# Waits for the target to log a press at x,y.
wait_for_press() { # x y what
    local i
    for i in $(seq 30); do
        grep -q "^press $1 $2\$" "$SESSION_HOME/clicks.log" && return 0
        sleep 0.1
    done
    fail "$3: the window beneath got no press at $1,$2 (it logged: $(tr '\n' ' ' <"$SESSION_HOME/clicks.log"))"
}

tray_state() { # field
    awk -v f="$1" '$1 == f {sub(/^[^ ]+ /, ""); print}' "$SESSION_HOME/sni.state" 2>/dev/null
}

# The StatusNotifier tray of the tests, as the session's user.
start_layer_tray() {
    rm -f "$SESSION_HOME/sni.state"
    session_background /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/status_notifier_tray.py" \
        "$SESSION_HOME/sni.state"
    wait_until "the StatusNotifier tray did not start" test -s "$SESSION_HOME/sni.state"
}

# Chooses the entry of that label in the clock's tray menu, as a tray does
# when it is clicked.
choose_tray_entry() { # label (with "_" before the access key)
    local service path menu id
    wait_until "the clock's item is not in the tray" test -n "$(tray_state item)"
    read -r service path <<<"$(tray_state item)"
    menu=$(tray_state menu)
    id=$(as_session_user dbus-send --session --print-reply --dest="$service" "$menu" \
        com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string:label |
        awk -v label="\"$1\"" '$1 == "int32" {id = $2} index($0, label) {print id; exit}')
    [ -n "$id" ] || fail "no \"$1\" in the tray menu"
    as_session_user dbus-send --session --type=method_call --dest="$service" "$menu" \
        com.canonical.dbusmenu.Event int32:"$id" string:clicked variant:int32:0 uint32:0 ||
        fail "the tray menu's \"$1\" could not be chosen"
}
