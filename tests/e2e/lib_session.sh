# A desktop session for end-to-end tests, run as an unprivileged user (sway
# and GNOME Shell refuse root) with a private runtime and home folder in
# SESSION_HOME. Sourced after lib_clock.sh; a compositor's own lib sets
# SESSION_ENV, the session's variables (its Wayland and X displays, its bus),
# before the session's programs start.
#
# The clock and the session's tools run as that user (as_session_user); the
# test's own X clients (xdotool, xwininfo) run as root, let in by XWayland.

SESSION_USER=tikloom-e2e
SESSION_HOME=$CLOCK_WORK/session
SESSION_ENV=()
# Tests skip, and say why, only when the machine cannot run the session at all.
SESSION_SKIP_STATUS=0

session_skip() {
    echo "SKIP: $*"
    exit "$SESSION_SKIP_STATUS"
}

# The user exists already on a developer's machine; CI runs as root on a
# fresh one and makes it.
session_make_user() {
    id "$SESSION_USER" >/dev/null 2>&1 && return 0
    [ "$(id -u)" = 0 ] || session_skip "not root and no user $SESSION_USER to run the session as"
    useradd --system --create-home --home-dir "/var/lib/$SESSION_USER" --shell /usr/sbin/nologin \
        "$SESSION_USER" || fail "could not make the user $SESSION_USER"
}

# Everything the user runs lives in SESSION_HOME, readable by it; the clock's
# program folder becomes the user's so that it can write tikloom.ini. With
# the pointer client, a copy the user can run (SESSION_HOME/virtual_pointer).
session_prepare_files() { # [pointer client]
    chmod 755 "$CLOCK_WORK"
    mkdir -p "$SESSION_HOME/run" "$SESSION_HOME/shots"
    if [ -n "${1:-}" ]; then
        [ -x "$1" ] || fail "no virtual pointer client ('$1')"
        cp "$1" "$SESSION_HOME/virtual_pointer"
    fi
    chown -R "$SESSION_USER" "$SESSION_HOME" "$CLOCK_WORK/app"
    chmod 700 "$SESSION_HOME/run"
    # XWayland's sockets: a compositor that found no such folder may have
    # made it its user's alone, and GNOME's then refuses to start XWayland.
    if [ "$(id -u)" = 0 ]; then
        mkdir -p /tmp/.X11-unix
        chown root:root /tmp/.X11-unix
        chmod 1777 /tmp/.X11-unix
    fi
}

# Runs a command as the session's user, in the session.
as_session_user() {
    (become_session_user "$@")
}

become_session_user() {
    exec runuser -u "$SESSION_USER" -- env -i PATH=/usr/bin:/bin HOME="$SESSION_HOME" \
        XDG_RUNTIME_DIR="$SESSION_HOME/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 "${SESSION_ENV[@]}" "$@"
}

# Starts a program in the session, as its user, remembered for the clean-up:
# the process remembered is runuser itself, which passes a stop on to it.
session_background() {
    background become_session_user "$@"
}

# A bus of the session's own, with nothing started on demand (see
# session-bus.conf): at SESSION_HOME/run/NAME, its address in BUS_ADDRESS.
start_session_bus() { # name
    local i socket=$SESSION_HOME/run/$1
    cp "$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" "$SESSION_HOME/bus.conf"
    chown "$SESSION_USER" "$SESSION_HOME/bus.conf"
    session_background dbus-daemon --config-file="$SESSION_HOME/bus.conf" --nofork --nopidfile \
        --address="unix:path=$socket"
    for i in $(seq 50); do
        [ -S "$socket" ] && break
        sleep 0.1
    done
    [ -S "$socket" ] || fail "the session's bus $1 did not start"
    BUS_ADDRESS=unix:path=$socket
}

# The test's X clients run as root: XWayland lets in only its user unless
# told otherwise.
let_root_into_x() {
    as_session_user xhost +si:localuser:root >/dev/null || fail "XWayland did not let root in"
}

# The clock runs as the session's user, with `env` settings of its own
# (XDG_CURRENT_DESKTOP=GNOME); CLOCK_PID is its own process id.
start_session_clock() { # [NAME=VALUE...]
    rm -f "$SESSION_HOME/clock.pid"
    session_background env "$@" sh -c "echo \$\$ >$SESSION_HOME/clock.pid && exec $CLOCK_FOLDER/tikloom"
    local i
    for i in $(seq 50); do
        [ -s "$SESSION_HOME/clock.pid" ] && break
        sleep 0.1
    done
    CLOCK_PID=$(cat "$SESSION_HOME/clock.pid")
}

stop_session_clock() {
    kill -TERM "$CLOCK_PID"
    local i
    for i in $(seq 100); do
        kill -0 "$CLOCK_PID" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "the clock did not end"
}

# One pointer device for the whole session, driven a command at a time (see
# virtual_pointer.c): every command returns once the compositor has handled it.
start_virtual_pointer() {
    coproc SESSION_POINTER { as_session_user "$SESSION_HOME/virtual_pointer" 2>>"$CLOCK_WORK/background.log"; }
    CLOCK_PIDS+=("$SESSION_POINTER_PID")
    SESSION_POINTER_IN=${SESSION_POINTER[1]}
    SESSION_POINTER_OUT=${SESSION_POINTER[0]}
}

pointer_command() {
    local answer
    echo "$*" >&"$SESSION_POINTER_IN" || return 1
    read -r -t 30 answer <&"$SESSION_POINTER_OUT" || return 1
    [ "$answer" = ok ]
}

point_at() { # x y
    pointer_command move-absolute "$1" "$2" || fail "the virtual pointer did not move"
}
