# GNOME Shell for end-to-end tests: headless on a virtual monitor, with
# XWayland and the AppIndicator extension, run as the session user of
# lib_session.sh. The shell gets a bus of its own and, for its question to
# logind, a system bus where no one answers. Sourced after lib_clock.sh.
#
# The test's extension (gnome-shell-extension/) opens the shell's Eval and
# screenshot calls: input goes through virtual devices the shell makes
# (gnome_input), and the test reads the panel through Eval (gnome_eval).

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib_session.sh"

GNOME_SIZE=1280x1024
GNOME_SOCKET=wayland-tikloom
GNOME_EXTENSION=$(dirname "${BASH_SOURCE[0]}")/gnome-shell-extension
GNOME_EXTENSIONS="['ubuntu-appindicators@ubuntu.com', 'tikloom-tests@tikloom']"
KEY_CONTROL_L=0xffe3

# Settings in a file, no settings service; the extensions enabled; no
# updates looked for (the shell does when it finds the extensions app).
gnome_prepare_home() {
    local settings=$SESSION_HOME/.config/glib-2.0/settings
    local extensions=$SESSION_HOME/.local/share/gnome-shell/extensions
    mkdir -p "$settings" "$extensions" "$SESSION_HOME/.local/share/applications"
    printf '[org/gnome/shell]\nenabled-extensions=%s\n' "$GNOME_EXTENSIONS" >"$settings/keyfile"
    cp -r "$GNOME_EXTENSION" "$extensions/tikloom-tests@tikloom"
    printf '[Desktop Entry]\nHidden=true\n' \
        >"$SESSION_HOME/.local/share/applications/org.gnome.Extensions.desktop"
    # No input method: the shell would start one that outlives it.
    mkdir -p "$SESSION_HOME/bin"
    printf '#!/bin/sh\nexit 0\n' >"$SESSION_HOME/bin/ibus-daemon"
    chmod 755 "$SESSION_HOME/bin/ibus-daemon"
    chown -R "$SESSION_USER" "$SESSION_HOME"
}

# Runs JavaScript in the shell; its result (JSON) on the output. Fails
# where the shell does not answer or the code throws.
gnome_eval() { # code
    local answer
    answer=$(as_session_user gdbus call --session --dest org.gnome.Shell \
        --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "$1" 2>&1) || return 1
    case $answer in
    "(true, '"*) answer=${answer#"(true, '"} && echo "${answer%"')"}" ;;
    *) echo "$answer" >&2 && return 1 ;;
    esac
}

gnome_input() { # code
    gnome_eval "const t = GLib.get_monotonic_time(); $1; 1" >/dev/null ||
        fail "the shell took no input ($1)"
}

gnome_point_at() { # x y
    gnome_input "global.tikloomPointer.notify_absolute_motion(t, $1, $2)"
    GNOME_X=$1 GNOME_Y=$2
}

# From where the pointer is to x,y in `steps` motions, 20 ms apart.
gnome_glide() { # x y steps
    local i x0=$GNOME_X y0=$GNOME_Y
    for i in $(seq "$3"); do
        sleep 0.02
        gnome_point_at $((x0 + ($1 - x0) * i / $3)) $((y0 + ($2 - y0) * i / $3))
    done
}

gnome_button() { # 1 (left) or 3 (right), down or up
    local state=RELEASED
    [ "$2" = down ] && state=PRESSED
    gnome_input "global.tikloomPointer.notify_button(t, $1, imports.gi.Clutter.ButtonState.$state)"
}

gnome_click() { # x y
    gnome_point_at "$1" "$2"
    gnome_button 1 down
    gnome_button 1 up
}

gnome_key() { # keyval, down or up
    local state=RELEASED
    [ "$2" = down ] && state=PRESSED
    gnome_input "global.tikloomKeys.notify_keyval(t, $1, imports.gi.Clutter.KeyState.$state)"
}

# The session, up to the desktop without the overview it opens with.
start_gnome() {
    local i
    command -v gnome-shell >/dev/null || fail "gnome-shell is not installed"
    session_make_user
    session_prepare_files
    gnome_prepare_home
    start_session_bus system
    local system_bus=$BUS_ADDRESS
    start_session_bus bus
    SESSION_ENV=(DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS")
    start_gnome_shell "$system_bus"
}

# The shell alone, on the buses start_gnome made: again after a session end.
start_gnome_shell() { # system bus
    GNOME_SYSTEM_BUS=${1:-$GNOME_SYSTEM_BUS}
    SESSION_ENV=("${SESSION_ENV[0]}")
    session_background env PATH="$SESSION_HOME/bin:/usr/bin:/bin" \
        DBUS_SYSTEM_BUS_ADDRESS="$GNOME_SYSTEM_BUS" XDG_CURRENT_DESKTOP=GNOME \
        XDG_SESSION_TYPE=wayland GSETTINGS_BACKEND=keyfile gnome-shell --headless --wayland \
        --virtual-monitor "$GNOME_SIZE" --wayland-display "$GNOME_SOCKET"
    GNOME_PID=$LAST_PID
    for i in $(seq 200); do
        [ "$(gnome_eval 'Main.layoutManager._startingUp' 2>/dev/null)" = false ] && break
        kill -0 "$GNOME_PID" 2>/dev/null || fail "GNOME Shell ended as it started"
        sleep 0.1
    done
    [ "$(gnome_eval 'Main.layoutManager._startingUp')" = false ] ||
        fail "GNOME Shell did not start (or its test extension is not on)"
    local display authority
    display=$(gnome_eval 'GLib.getenv("DISPLAY")' | tr -d '"')
    authority=$(gnome_eval 'GLib.getenv("XAUTHORITY")' | tr -d '"')
    [ -n "$display" ] || fail "GNOME Shell started no XWayland"
    SESSION_ENV+=(WAYLAND_DISPLAY="$GNOME_SOCKET" DISPLAY="$display" XAUTHORITY="$authority")
    let_root_into_x
    export DISPLAY=$display
    gnome_eval 'Main.overview.hide()' >/dev/null
    gnome_eval 'const C = imports.gi.Clutter; const seat = C.get_default_backend().get_default_seat();
        global.tikloomPointer = seat.create_virtual_device(C.InputDeviceType.POINTER_DEVICE);
        global.tikloomKeys = seat.create_virtual_device(C.InputDeviceType.KEYBOARD_DEVICE); 1' \
        >/dev/null || fail "no virtual input devices in the shell"
    GNOME_X=0 GNOME_Y=0
    wait_until "the overview stayed" gnome_overview_hidden
}

gnome_overview_hidden() {
    [ "$(gnome_eval 'Main.overview.visible')" = false ]
}

# The session ends: the shell, and with it XWayland, goes away.
end_gnome_shell() {
    kill -TERM "$GNOME_PID"
    wait "$GNOME_PID" 2>/dev/null
}

gnome_screenshot() { # file
    as_session_user gdbus call --session --dest org.gnome.Shell.Screenshot \
        --object-path /org/gnome/Shell/Screenshot --method org.gnome.Shell.Screenshot.Screenshot \
        false false "$SESSION_HOME/shots/shot.png" >/dev/null &&
        cp "$SESSION_HOME/shots/shot.png" "$1"
}
