# A real KDE Plasma compositor for end-to-end tests: KWin on its virtual
# backend with XWayland, run as an unprivileged user with a private runtime
# folder and session bus, its permission checks off so that the tests' own
# clients may use its fake input (the test pointer) and its screenshots.
# Sourced after lib_clock.sh; needs TIKLOOM_VIRTUAL_POINTER. Offers what
# lib_layer.sh asks of a compositor's library.

KWIN_USER=tikloom-e2e
SWAY_USER=$KWIN_USER # the name lib_layer.sh and lib_sway.sh share
KWIN_HOME=$CLOCK_WORK/kwin
KWIN_SOCKET=wayland-kwin
KWIN_SIZE_W=1280
KWIN_SIZE_H=1024

kwin_skip() {
    echo "SKIP: $*"
    exit 0
}

# As lib_sway.sh: the user exists on a developer's machine; CI makes it.
kwin_make_user() {
    id "$KWIN_USER" >/dev/null 2>&1 && return 0
    [ "$(id -u)" = 0 ] || kwin_skip "not root and no user $KWIN_USER to run KWin as"
    useradd --system --create-home --home-dir "/var/lib/$KWIN_USER" --shell /usr/sbin/nologin \
        "$KWIN_USER" || fail "could not make the user $KWIN_USER"
}

as_session_user() {
    runuser -u "$KWIN_USER" -- env -i PATH=/usr/bin:/bin HOME="$KWIN_HOME" \
        XDG_RUNTIME_DIR="$KWIN_HOME/run" WAYLAND_DISPLAY=$KWIN_SOCKET DISPLAY="${KWIN_DISPLAY:-}" \
        LANG=C.UTF-8 LC_ALL=C.UTF-8 DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS" "$@"
}

session_background() {
    background as_session_user "$@"
}

start_kwin() { # [scale]
    local pointer=${TIKLOOM_VIRTUAL_POINTER:-} i
    command -v kwin_wayland >/dev/null || fail "kwin_wayland is not installed"
    [ -x "$pointer" ] || fail "no virtual pointer client (TIKLOOM_VIRTUAL_POINTER='$pointer')"
    kwin_make_user
    chmod 755 "$CLOCK_WORK"
    mkdir -p "$KWIN_HOME/run"
    cp "$pointer" "$KWIN_HOME/virtual_pointer"
    # A copy without the file capability the package gives KWin: a sandbox
    # whose bounding set lacks it cannot run the original.
    cp /usr/bin/kwin_wayland "$KWIN_HOME/kwin_wayland"
    chown -R "$KWIN_USER" "$KWIN_HOME" "$CLOCK_WORK/app"
    chmod 700 "$KWIN_HOME/run"
    background runuser -u "$KWIN_USER" -- dbus-daemon --session --nofork --nopidfile \
        --address="unix:path=$KWIN_HOME/run/bus"
    wait_until "the session bus did not start" test -S "$KWIN_HOME/run/bus"
    SESSION_BUS=unix:path=$KWIN_HOME/run/bus
    # KWin starts the program given once it and XWayland run: it tells the
    # X display.
    printf '#!/bin/sh\necho "$DISPLAY" >%s/display.tmp && mv %s/display.tmp %s/display\n' \
        "$KWIN_HOME" "$KWIN_HOME" "$KWIN_HOME" >"$KWIN_HOME/display.sh"
    chmod 755 "$KWIN_HOME/display.sh"
    background runuser -u "$KWIN_USER" -- env -i PATH=/usr/bin:/bin HOME="$KWIN_HOME" \
        XDG_RUNTIME_DIR="$KWIN_HOME/run" DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS" \
        KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES='*.debug=false' \
        "$KWIN_HOME/kwin_wayland" --virtual --xwayland --no-lockscreen --socket "$KWIN_SOCKET" \
        --width "$KWIN_SIZE_W" --height "$KWIN_SIZE_H" --scale "${1:-1}" \
        "$KWIN_HOME/display.sh"
    KWIN_PID=$LAST_PID
    for i in $(seq 150); do
        [ -s "$KWIN_HOME/display" ] && break
        kill -0 "$KWIN_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$KWIN_HOME/display" ] || fail "KWin did not start"
    KWIN_DISPLAY=$(cat "$KWIN_HOME/display")
    as_session_user xhost +si:localuser:root >/dev/null || fail "XWayland did not start"
    export DISPLAY=$KWIN_DISPLAY
}

# The test pointer: KWin's fake input, in logical coordinates.
start_virtual_pointer() {
    coproc KWIN_POINTER { as_session_user "$KWIN_HOME/virtual_pointer" 2>>"$CLOCK_WORK/background.log"; }
    CLOCK_PIDS+=("$KWIN_POINTER_PID")
    KWIN_POINTER_IN=${KWIN_POINTER[1]}
    KWIN_POINTER_OUT=${KWIN_POINTER[0]}
}

pointer_command() {
    local answer
    echo "$*" >&"$KWIN_POINTER_IN" || return 1
    read -r -t 30 answer <&"$KWIN_POINTER_OUT" || return 1
    [ "$answer" = ok ]
}

point_at() { # x y
    pointer_command move-absolute "$1" "$2" || fail "the virtual pointer did not move"
}

layer_screenshot() { # file
    local size
    size=$(as_session_user /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/kwin_screenshot.py" \
        "$KWIN_HOME/shot.raw") || return 1
    convert -size "${size% *}x${size#* }" -depth 8 "bgra:$KWIN_HOME/shot.raw" -alpha off "$1"
}
