#!/bin/bash
# Measures the running clock beside `xclock -update 1` in the same run. Each
# program gets an X server of its own (Xvfb, with picom and a tray), started
# alike, so the X server's and the compositor's CPU can be laid at the door of
# the one program they serve. Seven phases: shown with the pointer far away,
# shown with the pointer moving over the clock (and over xclock, on its own
# display), minimised into the XEmbed tray, and minimised onto a StatusNotifier
# tray (a watcher and host on a private session bus that fetches every new
# icon, as a panel does; the XEmbed tray still runs) while xclock stays
# shown, the clock started anew at twice its size ([Window] Size=200),
# shown with the pointer far away, and three clocks in one process (local
# time, Asia/Tokyo, America/New_York), shown with the pointer far away and
# minimised onto the StatusNotifier tray. Prints CPU seconds of the
# program, its X server and its compositor, the program's voluntary context
# switches per second and memory, then the ratios to xclock.
# Given an earlier build's program folder too, that clock runs beside them in
# the same run (its own X server, the same session bus and tray) and the
# ratios to it follow.
# Usage: bench/measure_clock.sh [program folder] [earlier program folder]
# (default: build/bin). MEASURE_SECONDS sets the length of each phase
# (default 60); MEASURE_HIDE_IN_FULL_SCREEN=0 runs the clock without its watch
# on the window in front ([Options] HideInFullScreen, default 1 as in the clock).
# In the first phase the clock also runs as a layer surface of its own under a
# headless sway (as the end-to-end tests' unprivileged user, with XWayland for
# Qt's own connection), measured beside the X11 clock (as "layer"; its X
# server is XWayland and its compositor sway).
set -u

SOURCE_FOLDER=${1:-$(dirname "$0")/../build/bin}
EARLIER_FOLDER=${2:-}
TRAY_HELPER=$(dirname "$0")/../tests/e2e/status_notifier_tray.py
SECONDS_PER_PHASE=${MEASURE_SECONDS:-60}
CLOCK_DISPLAY=:$((190 + ${TIKLOOM_E2E_DISPLAY_OFFSET:-0}))
XCLOCK_DISPLAY=:$((191 + ${TIKLOOM_E2E_DISPLAY_OFFSET:-0}))
EARLIER_DISPLAY=:$((193 + ${TIKLOOM_E2E_DISPLAY_OFFSET:-0}))
[ -x "$SOURCE_FOLDER/tikloom" ] || { echo "no tikloom in $SOURCE_FOLDER" >&2; exit 2; }
[ -z "$EARLIER_FOLDER" ] || [ -x "$EARLIER_FOLDER/tikloom" ] ||
    { echo "no tikloom in $EARLIER_FOLDER" >&2; exit 2; }
PROGRAMS=(tikloom xclock)
[ -z "$EARLIER_FOLDER" ] || PROGRAMS+=(earlier)

WORK=$(mktemp -d /tmp/tikloom-measure.XXXXXX)
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT
run() { # display command...
    DISPLAY=$1 "${@:2}" >>"$WORK/log" 2>&1 &
    PIDS+=($!)
    LAST_PID=$!
}

cp -r "$SOURCE_FOLDER" "$WORK/app"
printf '[Window]\nLeft=100\nTop=100\nMinimized=0\n[Options]\nHideInFullScreen=%s\n' \
    "${MEASURE_HIDE_IN_FULL_SCREEN:-1}" >"$WORK/app/tikloom.ini"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ -n "$EARLIER_FOLDER" ]; then
    cp -r "$EARLIER_FOLDER" "$WORK/earlier"
    cp "$WORK/app/tikloom.ini" "$WORK/earlier/"
    mkdir -m 700 "$WORK/runtime-earlier" # a clock of its own, not a second start
fi
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# One display: X server, compositor, tray. Sets SERVER and COMPOSITOR.
start_display() { # display
    local i
    run "$1" Xvfb "$1" -screen 0 1024x768x24 -nolisten tcp -noreset
    SERVER=$LAST_PID
    for i in $(seq 50); do DISPLAY=$1 xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    run "$1" picom --backend xrender --config /dev/null
    COMPOSITOR=$LAST_PID
    run "$1" trayer --edge top --align right --widthtype pixel --width 100 --heighttype pixel --height 24
}
start_display "$CLOCK_DISPLAY"
CLOCK_SERVER=$SERVER CLOCK_COMPOSITOR=$COMPOSITOR
start_display "$XCLOCK_DISPLAY"
XCLOCK_SERVER=$SERVER XCLOCK_COMPOSITOR=$COMPOSITOR
if [ -n "$EARLIER_FOLDER" ]; then
    start_display "$EARLIER_DISPLAY"
    EARLIER_SERVER=$SERVER EARLIER_COMPOSITOR=$COMPOSITOR
fi
# The clock's session bus: the StatusNotifier tray joins it for the last phase.
dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >>"$WORK/log" 2>&1 &
PIDS+=($!)
BUS=$!
for i in $(seq 50); do [ -s "$WORK/bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/bus")
sleep 0.5
run "$CLOCK_DISPLAY" "$WORK/app/tikloom"
CLOCK=$LAST_PID
run "$XCLOCK_DISPLAY" xclock -update 1 -geometry 128x128+100+100
XCLOCK=$LAST_PID
if [ -n "$EARLIER_FOLDER" ]; then
    XDG_RUNTIME_DIR=$WORK/runtime-earlier run "$EARLIER_DISPLAY" "$WORK/earlier/tikloom"
    EARLIER=$LAST_PID
fi
CLOCK_DISPLAYS=("$CLOCK_DISPLAY")
[ -z "$EARLIER_FOLDER" ] || CLOCK_DISPLAYS+=("$EARLIER_DISPLAY")
far_away() {
    local display
    for display in "${CLOCK_DISPLAYS[@]}" "$XCLOCK_DISPLAY"; do
        DISPLAY=$display xdotool mousemove 900 700
    done
}
# The hot key on each clock's display: minimise, or restore.
hot_key() {
    local display
    for display in "${CLOCK_DISPLAYS[@]}"; do
        DISPLAY=$display xdotool key super+c
    done
}

# The layer clock: sway's headless output, the clock at the same place.
# LAYER_CLOCK, LAYER_SERVER (XWayland) and LAYER_COMPOSITOR (sway) stay empty
# where sway cannot run (not root, or no sway or user for it).
LAYER_USER=tikloom-e2e
LAYER_HOME=$WORK/sway
start_layer_clock() {
    local i sway
    if [ "$(id -u)" != 0 ] || ! command -v sway >/dev/null || ! id "$LAYER_USER" >/dev/null 2>&1; then
        echo "no layer phase: it needs root, sway and the user $LAYER_USER (made by the tests)"
        return 1
    fi
    mkdir -p "$LAYER_HOME/run"
    cp -r "$SOURCE_FOLDER" "$LAYER_HOME/app"
    cp "$WORK/app/tikloom.ini" "$LAYER_HOME/app/tikloom.ini"
    cat >"$LAYER_HOME/config" <<CONFIG
xwayland enable
output * resolution 1024x768 position 0 0
exec sh -c 'echo "\$DISPLAY" >$LAYER_HOME/display.tmp && mv $LAYER_HOME/display.tmp $LAYER_HOME/display'
CONFIG
    chmod 755 "$WORK"
    chown -R "$LAYER_USER" "$LAYER_HOME"
    chmod 700 "$LAYER_HOME/run"
    runuser -u "$LAYER_USER" -- env -i PATH=/usr/bin:/bin HOME="$LAYER_HOME" \
        XDG_RUNTIME_DIR="$LAYER_HOME/run" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$LAYER_HOME/config" >>"$WORK/log" 2>&1 &
    PIDS+=($!)
    sway=$!
    for i in $(seq 100); do [ -s "$LAYER_HOME/display" ] && break; sleep 0.1; done
    [ -s "$LAYER_HOME/display" ] || { echo "no layer phase: sway did not start"; return 1; }
    runuser -u "$LAYER_USER" -- env -i PATH=/usr/bin:/bin HOME="$LAYER_HOME" \
        XDG_RUNTIME_DIR="$LAYER_HOME/run" WAYLAND_DISPLAY=wayland-1 \
        DISPLAY="$(cat "$LAYER_HOME/display")" \
        sh -c "echo \$\$ >$LAYER_HOME/clock.pid && exec $LAYER_HOME/app/tikloom" >>"$WORK/log" 2>&1 &
    PIDS+=($!)
    for i in $(seq 50); do [ -s "$LAYER_HOME/clock.pid" ] && break; sleep 0.1; done
    LAYER_CLOCK=$(cat "$LAYER_HOME/clock.pid")
    LAYER_COMPOSITOR=$(pgrep -P "$sway" -x sway || echo "$sway")
    # XWayland, started when the clock connects, is known by its display.
    local display pid
    display=$(cat "$LAYER_HOME/display")
    for i in $(seq 50); do
        for pid in $(pgrep -u "$LAYER_USER" -x Xwayland); do
            tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q "^Xwayland $display " && LAYER_SERVER=$pid
        done
        [ -n "$LAYER_SERVER" ] && break
        sleep 0.1
    done
    [ -n "$LAYER_CLOCK" ] && [ -n "$LAYER_SERVER" ] || { echo "no layer phase: no clock"; return 1; }
}
LAYER_CLOCK= LAYER_SERVER= LAYER_COMPOSITOR=
start_layer_clock || LAYER_CLOCK=
far_away
sleep 3 # start-up and the fade-in are not part of the figures

# CPU time in nanoseconds, all threads: /proc's schedstat is far finer than
# the 10 ms steps of /proc/<pid>/stat.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END{printf "%.0f", s}'; }
switches() { awk '/^voluntary_ctxt_switches/{print $2}' "/proc/$1/status"; }
threads() { awk '/^Threads/{print $2}' "/proc/$1/status"; }
rss_kb() { awk '/^VmRSS/{print $2}' "/proc/$1/status"; }
pss_kb() { awk '/^Pss:/{print $2}' "/proc/$1/smaps_rollup"; }
uss_kb() { awk '/^Private_(Clean|Dirty):/{s += $2} END{print s}' "/proc/$1/smaps_rollup"; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.4f", (b - a) / 1e9}'; }
# Threads of a process that ran during a phase, with their CPU: "name:ms ...".
thread_cpu() { # pid
    local task
    for task in /proc/"$1"/task/*; do
        printf '%s %s\n' "$(tr ' ' _ <"$task/comm")" "$(awk '{print $1}' "$task/schedstat")"
    done
}

# The pointer circles the clock at a radius swinging between 0 and 110
# pixels, 50 moves a second, on both displays, for the given seconds.
move_pointer() { # display seconds
    local end=$((SECONDS + $2)) chunk=0
    while [ $SECONDS -lt $end ]; do
        awk -v c=$chunk 'BEGIN{
            for (i = c * 50; i < (c + 1) * 50; i++) {
                r = 55 + 55 * sin(i / 40); a = i / 7
                printf "mousemove %d %d sleep 0.02 ", 164 + r * cos(a), 164 + r * sin(a)
            }}' | DISPLAY=$1 xargs xdotool >/dev/null 2>&1
        chunk=$((chunk + 1))
    done
}
move_on_both() { # seconds
    local display
    for display in "${CLOCK_DISPLAYS[@]}"; do
        move_pointer "$display" "$1" &
    done
    move_pointer "$XCLOCK_DISPLAY" "$1"
    wait
}

# Prints one phase's figures for both programs; CPU seconds into
# CPU_<program>_<phase>, SERVER_<program>_<phase> and COMP_<program>_<phase>.
# The layer clock (as "layer") in the far phase only: it cannot see the
# pointer, and it is not minimised.
phase_programs() { # phase
    if [ "$1" = far ] && [ -n "$LAYER_CLOCK" ]; then echo "${PROGRAMS[*]} layer"; else echo "${PROGRAMS[*]}"; fi
}
# The process, X server and compositor of a program.
program_pids() { # name: sets pid, server and comp
    case $1 in
    tikloom) pid=$CLOCK server=$CLOCK_SERVER comp=$CLOCK_COMPOSITOR ;;
    xclock) pid=$XCLOCK server=$XCLOCK_SERVER comp=$XCLOCK_COMPOSITOR ;;
    earlier) pid=$EARLIER server=$EARLIER_SERVER comp=$EARLIER_COMPOSITOR ;;
    layer) pid=$LAYER_CLOCK server=$LAYER_SERVER comp=$LAYER_COMPOSITOR ;;
    esac
}
measure_phase() { # phase name, then the command that makes the phase's input
    local phase=$1 name pid server comp
    declare -A c0 s0 x0 p0 t0
    for name in $(phase_programs "$phase"); do
        program_pids $name
        c0[$name]=$(cpu_ns "$pid") s0[$name]=$(switches "$pid")
        x0[$name]=$(cpu_ns "$server") p0[$name]=$(cpu_ns "$comp")
    done
    thread_cpu "$CLOCK" >"$WORK/threads0"
    if [ $# -gt 1 ]; then
        "${@:2}" &
        local driver=$!
    fi
    sleep "$SECONDS_PER_PHASE"
    for name in $(phase_programs "$phase"); do
        program_pids $name
        local cpu xcpu pcpu
        cpu=$(seconds "${c0[$name]}" "$(cpu_ns "$pid")")
        xcpu=$(seconds "${x0[$name]}" "$(cpu_ns "$server")")
        pcpu=$(seconds "${p0[$name]}" "$(cpu_ns "$comp")")
        printf '%-10s %-8s %8s s %8s s %8s s %8.1f /s %3s %7s kB %7s kB %7s kB\n' "$phase" "$name" \
            "$cpu" "$xcpu" "$pcpu" \
            "$(awk -v a="${s0[$name]}" -v b="$(switches "$pid")" -v t="$SECONDS_PER_PHASE" 'BEGIN{print (b - a) / t}')" \
            "$(threads "$pid")" "$(rss_kb "$pid")" "$(pss_kb "$pid")" "$(uss_kb "$pid")"
        eval "CPU_${name}_$phase=$cpu SERVER_${name}_$phase=$xcpu COMP_${name}_$phase=$pcpu"
    done
    thread_cpu "$CLOCK" >"$WORK/threads1"
    printf '%-10s tikloom threads that ran:' "$phase"
    awk 'NR==FNR{a[$1]+=$2; next} {d[$1]+=$2} END{for (t in d) if (d[t] - a[t] > 0) printf " %s %.1f ms", t, (d[t] - a[t]) / 1e6; print ""}' \
        "$WORK/threads0" "$WORK/threads1"
    [ $# -gt 1 ] && wait "$driver" # ends with the phase
    return 0
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.1fx", a / b; else print "n/a" }'; }
ratio2() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.2fx", a / b; else print "n/a" }'; }

printf 'Each phase %s s, HideInFullScreen=%s. Load before: %s\n' "$SECONDS_PER_PHASE" \
    "${MEASURE_HIDE_IN_FULL_SCREEN:-1}" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %-8s %10s %10s %10s %11s %3s %10s %10s %10s\n' phase program CPU "X server" compositor \
    "vol. sw." thr RSS PSS USS
measure_phase far
measure_phase moving move_on_both "$((SECONDS_PER_PHASE - 1))"
far_away
sleep 1
hot_key # minimise
sleep 2
measure_phase minimised
hot_key # restore, then minimise onto the StatusNotifier tray
run "$CLOCK_DISPLAY" /usr/bin/python3 "$TRAY_HELPER" "$WORK/sni.state"
HOST=$LAST_PID
for i in $(seq 50); do [ -s "$WORK/sni.state" ] && break; sleep 0.1; done
sleep 1
hot_key
sleep 2
[ "$(grep -c '^item ' "$WORK/sni.state")" = ${#CLOCK_DISPLAYS[@]} ] ||
    echo "warning: $(grep -c '^item ' "$WORK/sni.state") items registered with the StatusNotifier tray"
host0=$(cpu_ns "$HOST") bus0=$(cpu_ns "$BUS") fetches0=$(awk '$1=="icons"{print $2}' "$WORK/sni.state")
measure_phase sni
printf '%-10s tray host %s s, session bus %s s, %s icon fetches (%s)\n' sni \
    "$(seconds "$host0" "$(cpu_ns "$HOST")")" "$(seconds "$bus0" "$(cpu_ns "$BUS")")" \
    "$(($(awk '$1=="icons"{print $2}' "$WORK/sni.state") - fetches0))" \
    "$(awk '$1=="sizes"{print $2}' "$WORK/sni.state")"
# The clock anew at 200%, shown, set apart from its figures at 100% in the
# same run: [Window] as the clock saved it, with its size and shown.
restart_clock() { # settings lines for [Window], then more sections
    kill "$CLOCK"
    wait "$CLOCK" 2>/dev/null
    printf '[Window]\nLeft=100\nTop=100\nMinimized=0\n%s\n[Options]\nHideInFullScreen=%s\n%b' \
        "$1" "${MEASURE_HIDE_IN_FULL_SCREEN:-1}" "${2:-}" >"$WORK/app/tikloom.ini"
    run "$CLOCK_DISPLAY" "$WORK/app/tikloom"
    CLOCK=$LAST_PID
    far_away
    sleep 10 # start-up and the fade-in are not part of the figures
}
restart_clock Size=200
measure_phase size200
restart_clock Size=100 '[Clock2]\nLeft=300\nTop=100\nTimeZone=Asia/Tokyo\n[Clock3]\nLeft=500\nTop=100\nTimeZone=America/New_York\n'
measure_phase three
hot_key # all three into the StatusNotifier tray, which still runs
sleep 2
measure_phase three_min
printf 'Load after: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "tikloom / xclock, far:       CPU $(ratio "$CPU_tikloom_far" "$CPU_xclock_far")," \
    "X server $(ratio "$SERVER_tikloom_far" "$SERVER_xclock_far")," \
    "compositor $(ratio "$COMP_tikloom_far" "$COMP_xclock_far") (goals: CPU and X server at most 2x)"
echo "tikloom / xclock, moving:    CPU $(ratio "$CPU_tikloom_moving" "$CPU_xclock_moving")," \
    "X server $(ratio "$SERVER_tikloom_moving" "$SERVER_xclock_moving")," \
    "compositor $(ratio "$COMP_tikloom_moving" "$COMP_xclock_moving")"
echo "tikloom / xclock, minimised: CPU $(ratio "$CPU_tikloom_minimised" "$CPU_xclock_minimised")," \
    "X server $(ratio "$SERVER_tikloom_minimised" "$SERVER_xclock_minimised")," \
    "compositor $(ratio "$COMP_tikloom_minimised" "$COMP_xclock_minimised") (goal: CPU at most 1.5x)"
echo "tikloom / xclock, sni:       CPU $(ratio "$CPU_tikloom_sni" "$CPU_xclock_sni")," \
    "X server $(ratio "$SERVER_tikloom_sni" "$SERVER_xclock_sni")," \
    "compositor $(ratio "$COMP_tikloom_sni" "$COMP_xclock_sni") (goal: CPU at most 1.5x)"
if [ -n "$LAYER_CLOCK" ]; then
    echo "layer / X11 tikloom, far:    CPU $(ratio "$CPU_layer_far" "$CPU_tikloom_far")," \
        "XWayland / X server $(ratio "$SERVER_layer_far" "$SERVER_tikloom_far")," \
        "sway / picom $(ratio "$COMP_layer_far" "$COMP_tikloom_far") (goal: CPU at most 1.5x)"
fi
echo "three clocks / one, far:      CPU $(ratio2 "$CPU_tikloom_three" "$CPU_tikloom_far")," \
    "X server $(ratio2 "$SERVER_tikloom_three" "$SERVER_tikloom_far") (goal: CPU at most 2x)"
echo "three clocks / one, sni:      CPU $(ratio2 "$CPU_tikloom_three_min" "$CPU_tikloom_sni")," \
    "X server $(ratio2 "$SERVER_tikloom_three_min" "$SERVER_tikloom_sni") (goal: the same)"
echo "tikloom at 200% / at 100%, far: CPU $(ratio2 "$CPU_tikloom_size200" "$CPU_tikloom_far")," \
    "X server $(ratio2 "$SERVER_tikloom_size200" "$SERVER_tikloom_far")," \
    "compositor $(ratio2 "$COMP_tikloom_size200" "$COMP_tikloom_far") (goal: CPU at most 1.5x)"
if [ -n "$EARLIER_FOLDER" ]; then
    echo
    for phase in far moving minimised sni; do
        cpu=CPU_tikloom_$phase earlier=CPU_earlier_$phase
        server=SERVER_tikloom_$phase earlier_server=SERVER_earlier_$phase
        printf 'tikloom / earlier, %-10s CPU %s, X server %s\n' "$phase:" \
            "$(ratio2 "${!cpu}" "${!earlier}")" "$(ratio2 "${!server}" "${!earlier_server}")"
    done
    echo "(goal: sni CPU at most 1.2x, the other phases unchanged)"
fi
