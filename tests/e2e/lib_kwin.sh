# A KDE Plasma compositor for end-to-end tests: KWin on its virtual backend
# with XWayland, run as the session user of lib_session.sh, on a private
# session bus. Sourced after lib_clock.sh; needs TIKLOOM_VIRTUAL_POINTER, the
# test input client, which drives KWin through its fake input (let in for
# any client here, as are screenshots). Offers what lib_layer.sh asks of a
# compositor's library.

source "$(dirname "${BASH_SOURCE[0]}")/lib_session.sh"

KWIN_WIDTH=1280
KWIN_HEIGHT=1024
KWIN_SOCKET=wayland-tikloom

start_kwin() { # [scale]
    local i
    command -v kwin_wayland >/dev/null || fail "kwin_wayland is not installed"
    session_make_user
    session_prepare_files "${TIKLOOM_VIRTUAL_POINTER:-}"
    # The program carries a file capability (to raise its own limits) that a
    # container may not grant, and then cannot start; a copy without it runs.
    cp "$(command -v kwin_wayland)" "$SESSION_HOME/kwin_wayland"
    chown "$SESSION_USER" "$SESSION_HOME/kwin_wayland"
    start_session_bus bus
    SESSION_ENV=(DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS")
    # KWin starts the program it is given once XWayland runs: it notes the display.
    printf '#!/bin/sh\necho "$DISPLAY" >%s.tmp && mv %s.tmp %s\n' "$SESSION_HOME/display" \
        "$SESSION_HOME/display" "$SESSION_HOME/display" >"$SESSION_HOME/note-display"
    chmod 755 "$SESSION_HOME/note-display"
    session_background env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES='*.debug=false' "$SESSION_HOME/kwin_wayland" \
        --virtual --xwayland --width "$KWIN_WIDTH" --height "$KWIN_HEIGHT" --scale "${1:-1}" \
        --socket "$KWIN_SOCKET" --no-lockscreen --no-global-shortcuts "$SESSION_HOME/note-display"
    KWIN_PID=$LAST_PID
    for i in $(seq 150); do
        [ -s "$SESSION_HOME/display" ] && break
        kill -0 "$KWIN_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$SESSION_HOME/display" ] || fail "KWin did not start XWayland"
    SESSION_ENV+=(WAYLAND_DISPLAY="$KWIN_SOCKET" DISPLAY="$(cat "$SESSION_HOME/display")")
    let_root_into_x
    export DISPLAY=$(cat "$SESSION_HOME/display")
}

# The whole output in device pixels, through KWin's screenshot interface.
layer_screenshot() { # file
    local size
    size=$(as_session_user /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/kwin_screenshot.py" \
        "$SESSION_HOME/shot.raw") || return 1
    convert -size "${size% *}x${size#* }" -depth 8 "bgra:$SESSION_HOME/shot.raw" -alpha off "$1"
}
