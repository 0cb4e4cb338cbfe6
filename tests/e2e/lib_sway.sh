# A real Wayland session for end-to-end tests: sway on its headless backend
# with XWayland, run as the session user of lib_session.sh. Sourced after
# lib_clock.sh; needs TIKLOOM_VIRTUAL_POINTER, the test pointer client (a
# headless seat has none).
#
# The clock, foot, grim and wtype run as that user inside the session
# (as_session_user); X clients get sway's XWayland display. SWAY_EXTRA_CONFIG,
# when set, ends sway's configuration.

source "$(dirname "${BASH_SOURCE[0]}")/lib_session.sh"

SWAY_OUTPUT_SIZE=1280x1024
SWAY_HOME=$SESSION_HOME

sway_write_config() {
    cat >"$SWAY_HOME/config" <<CONFIG
xwayland enable
output * resolution $SWAY_OUTPUT_SIZE position 0 0
default_border none
exec sh -c 'echo "\$DISPLAY" >$SWAY_HOME/display.tmp && mv $SWAY_HOME/display.tmp $SWAY_HOME/display'
${SWAY_EXTRA_CONFIG:-}
CONFIG
    chown "$SESSION_USER" "$SWAY_HOME/config"
}

start_sway() {
    local i
    command -v sway >/dev/null || fail "sway is not installed"
    session_make_user
    session_prepare_files "${TIKLOOM_VIRTUAL_POINTER:-}"
    sway_write_config
    background runuser -u "$SESSION_USER" -- env -i PATH=/usr/bin:/bin HOME="$SWAY_HOME" \
        XDG_RUNTIME_DIR="$SWAY_HOME/run" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$SWAY_HOME/config"
    SWAY_PID=$LAST_PID
    for i in $(seq 100); do
        [ -s "$SWAY_HOME/display" ] && break
        kill -0 "$SWAY_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$SWAY_HOME/display" ]; then
        # A sway that cannot make its headless output or its XWayland here
        # says so in its log; anything else is a failure of this test.
        if grep -qE 'Failed to create backend|Unable to create backend|Failed to start Xwayland' \
            "$CLOCK_WORK/background.log"; then
            session_skip "sway cannot start on this machine: $(grep -m1 -E 'backend|Xwayland' \
                "$CLOCK_WORK/background.log")"
        fi
        fail "sway did not start"
    fi
    SWAY_DISPLAY=$(cat "$SWAY_HOME/display")
    SWAYSOCK=$(ls "$SWAY_HOME"/run/sway-ipc.*.sock)
    SESSION_ENV=(WAYLAND_DISPLAY=wayland-1 DISPLAY="$SWAY_DISPLAY" SWAYSOCK="$SWAYSOCK")
    let_root_into_x || fail "XWayland did not start"
    export DISPLAY=$SWAY_DISPLAY
}

sway_msg() {
    as_session_user swaymsg "$@"
}

# A screenshot of the whole output (or of the one named), as a PNG.
sway_screenshot() { # file [output]
    as_session_user grim ${2:+-o "$2"} "$SWAY_HOME/shots/shot.png" &&
        cp "$SWAY_HOME/shots/shot.png" "$1"
}

# Waits until sway shows a native window of this app id.
wait_for_native_window() { # app_id
    local i
    for i in $(seq 100); do
        sway_msg -t get_tree | grep -q "\"app_id\": \"$1\"" && sleep 0.5 && return 0
        sleep 0.1
    done
    fail "no $1 window in sway"
}
