#!/usr/bin/env bash
# Tests the Windows build (scripts/build-windows.sh first) under Wine: every
# unit and GUI test program of build-windows/, then the unpacked zip end to end: the
# clock's window, a second start, the orderly close that saves, the hot key
# and the tray as far as Wine shows them, the theme tool against the Linux
# build's (build/bin), and the customizer's form and a theme it saves.
# Screenshots land in TIKLOOM_WINDOWS_SHOTS (default /tmp/winshots).
# Closes with "N passed, N failed".
set -u
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${TIKLOOM_WINDOWS_BUILD:-$ROOT/build-windows}"
LINUX_BIN="${TIKLOOM_LINUX_BIN:-$ROOT/build/bin}"
SHOTS="${TIKLOOM_WINDOWS_SHOTS:-/tmp/winshots}"
FIRST_DISPLAY_NUMBER=$((20 + ${TIKLOOM_E2E_DISPLAY_OFFSET:-500}))
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# --- What the test needs ----------------------------------------------------------
PACKAGES=(xvfb xdotool x11-utils imagemagick picom trayer wine wine64 unzip)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
ZIP=$(ls "$BUILD"/tikloom-*-windows-x64.zip 2>/dev/null | head -1)
if [ -z "$ZIP" ]; then
    echo "no zip in $BUILD: run scripts/build-windows.sh first" >&2
    exit 1
fi
QT=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$BUILD/CMakeCache.txt")

passed=0
failed=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then
        echo "ok   - $what"
        passed=$((passed + 1))
    else
        echo "FAIL - $what"
        failed=$((failed + 1))
    fi
}
note() { echo "     $*"; }

WORK=$(mktemp -d /tmp/tikloom-wine-test.XXXXXX)
mkdir -p "$SHOTS"
BACKGROUND_PIDS=()
cleanup() {
    wineserver -k 2>/dev/null
    for pid in "${BACKGROUND_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT
background() { # command...: started in the background, ended at the close
    "$@" >>"$WORK/background.log" 2>&1 &
    LAST_PID=$!
    BACKGROUND_PIDS+=("$LAST_PID")
}
wait_for() { # tenths of a second, command...
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# --- Wine on a display of its own ----------------------------------------------------
for number in $(seq "$FIRST_DISPLAY_NUMBER" $((FIRST_DISPLAY_NUMBER + 20))); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    export DISPLAY=":$number"
    background Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset
    wait_for 50 xdpyinfo && break
done
export WINEPREFIX="$WORK/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer dialogs: nothing here needs them.
export WINEDLLOVERRIDES="mscoree=;mshtml="
started=$(date +%s)
wineboot -i >"$WORK/wineboot.log" 2>&1
wineserver -w
note "Wine prefix made in $(($(date +%s) - started)) s"
wineserver -p # one server for every program below: each start is quicker
wine_path() { winepath -w "$1" 2>/dev/null; }

# --- The unit and GUI tests ------------------------------------------------------------
# ctest runs them through Wine (the build's emulator) with their own
# environment; Qt's and the MinGW runtime's DLLs come from WINEPATH, its
# plugins from beside them. Wine hands no QT_* variable to Windows programs:
# the GUI tests run on the Windows platform, their windows on Wine's display.
runtime_lib=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
WINEPATH="$(wine_path "$QT/bin");$(wine_path "$runtime_lib");$(wine_path /usr/x86_64-w64-mingw32/lib)" \
    ctest --test-dir "$BUILD" -L '^(unit|gui)$' --timeout 300 --output-on-failure >"$WORK/ctest.log" 2>&1
while read -r name result; do
    check "test program $name under Wine" [ "$result" = Passed ]
done < <(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) [ .*]*\([A-Za-z]*\).*/\1 \2/p' "$WORK/ctest.log")
# Each program's own log (Wine loses what they print) says why one failed.
for name in $(sed -En 's/^[[:space:]]+[0-9]+ - ([^ ]+) \(.*/\1/p' "$WORK/ctest.log"); do
    note "failed: $name"
    grep -E '^(FAIL!|   |\.\/|QWARN|QDEBUG)' "$BUILD/tests/logs/$name.txt" 2>/dev/null | sed 's/^/       /'
done
cp "$WORK/ctest.log" "$SHOTS/tests-under-wine.log"

# --- The unpacked zip, run from another folder -------------------------------------------
unzip -q "$ZIP" -d "$WORK/unpacked"
APP=$(ls -d "$WORK"/unpacked/tikloom-*)
ELSEWHERE="$WORK/elsewhere"
mkdir -p "$ELSEWHERE"
INI="$APP/tikloom.ini"
ini_value() { # section key
    awk -F= -v s="[$1]" -v k="$2" '{sub(/\r$/, "")} $0 == s {in_s = 1; next}
        /^\[/ {in_s = 0} in_s && $1 == k {print substr($0, length(k) + 2); exit}' "$INI"
}
windows_of() { # exe name -> its X windows that are mapped
    local id
    for id in $(xdotool search --class "^$1\$" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id"
    done
}
geometry_of() { # window -> "X Y W H"
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
clock_window() { # fails while the clock shows no window
    local id
    id=$(windows_of tikloom.exe | head -1)
    [ -n "$id" ] && echo "$id"
}
shoot() { # window, file: the window's square on the screen
    local x y w h
    read -r x y w h <<<"$(geometry_of "$1")"
    import -window root -crop "${w}x${h}+$x+$y" +repage "$2"
}
differing_pixels() { # a b
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1)
    echo "${n%%.*}"
}
# A window's picture at rest: two shots in a row differ in no more pixels
# than a moving second hand changes (a fade or a first paint changes them all).
RESTING_PIXELS=400
picture_rests() { # window file.png
    local before="$WORK/before-$(basename "$2")"
    shoot "$1" "$before" 2>/dev/null || return 1
    sleep 0.2
    shoot "$1" "$2" 2>/dev/null || return 1
    [ "$(differing_pixels "$before" "$2")" -le "$RESTING_PIXELS" ]
}
# At rest, and drawn: not one flat colour (a window faded out shows the desktop).
face_rests() { # window file.png
    picture_rests "$1" "$2" &&
        awk -v d="$(convert "$2" -colorspace gray -format '%[fx:standard_deviation]' info:)" \
            'BEGIN{exit !(d > 0.05)}'
}

# A compositor, so the clock's see-through corners show as they would on Windows.
background picom --backend xrender
printf '[Window]\r\nLeft=200\r\nTop=150\r\nMinimized=0\r\n[Theme]\r\nFileName=default.tkm\r\n' >"$INI"
(cd "$ELSEWHERE" && exec wine "$APP/tikloom.exe") >"$WORK/clock.log" 2>&1 &
CLOCK_PID=$!
disown "$CLOCK_PID" # ended by the test or the clean-up, quietly
check "the clock's window appears" wait_for 300 clock_window
WINDOW=$(clock_window)
if [ -n "$WINDOW" ]; then
    at_saved_place() { [ "$(geometry_of "$WINDOW")" = "200 150 128 128" ]; }
    check "at the saved position, 128 x 128" wait_for 50 at_saved_place
    note "window: $(geometry_of "$WINDOW")"
    check "its face is drawn and faded in" wait_for 100 picture_rests "$WINDOW" "$SHOTS/clock-default.png"
    import -window root "$SHOTS/clock-screen.png"
    colour_at() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR==2{print $3}'; }
    corner=$(colour_at "$SHOTS/clock-default.png" 1 1)
    desktop=$(colour_at "$SHOTS/clock-screen.png" 5 700)
    check "its corner shows the desktop behind it ($corner)" [ "$corner" = "$desktop" ]
fi

# A second start: the first clock reloads (a new theme shows) and goes on,
# the second ends with 0.
sed -i 's/^FileName=.*/FileName=slate.tkm\r/' "$INI"
(cd "$ELSEWHERE" && timeout 60 wine "$APP/tikloom.exe") >"$WORK/second.log" 2>&1
check "a second start ends with 0" [ $? -eq 0 ]
check "the first clock goes on" kill -0 "$CLOCK_PID"
check "one clock window" [ "$(windows_of tikloom.exe | wc -l)" -eq 1 ]
if [ -n "$WINDOW" ]; then
    # The reload is answered once done; the window shows it at its next paint.
    new_theme_shows() {
        shoot "$WINDOW" "$SHOTS/clock-reloaded.png"
        changed=$(differing_pixels "$SHOTS/clock-default.png" "$SHOTS/clock-reloaded.png")
        [ "${changed:-0}" -gt 3000 ]
    }
    check "the reload shows the new theme" wait_for 50 new_theme_shows
    note "$changed pixels changed"
fi

# The hot key (Win+C by default) minimises to the tray. Wine grabs no keys
# on the X server: a hot key reaches it only while one of its windows has the
# keyboard, so the pointer rests on the clock (X's focus follows it here).
background trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24
TRAYER_PID=$LAST_PID
# The tray takes icons once its window shows.
wait_for 50 xdotool search --onlyvisible --class '^trayer$'
tray_icon() { # the icon window Wine docked in the tray (its class is Wine's, not the clock's)
    local tray
    for tray in $(xdotool search --class '^trayer$' 2>/dev/null); do
        xwininfo -tree -id "$tray" | awk '/\.exe"\)/{print $1; exit}' | grep . && return 0
    done
    return 1
}
clock_hidden() { [ -z "$(clock_window)" ]; }
# A key reaches Wine once it has seen the pointer enter its window, which
# xdotool cannot tell: the key is pressed again while the clock stays, with
# time enough between presses for a hide to show (another press would bring
# the clock back).
press_until() { # key condition...: presses the key until the condition holds, three tries
    local key=$1
    shift
    for _ in 1 2 3; do
        xdotool key "$key"
        wait_for 30 "$@" && return 0
    done
    return 1
}
xdotool mousemove 264 214
minimized=0
check "the hot key hides the clock" press_until super+c clock_hidden
if clock_hidden; then
    minimized=1
    check "its tray icon docks in the XEmbed tray" wait_for 50 tray_icon
    import -window root "$SHOTS/clock-in-tray.png"
    icon=$(tray_icon)
    if [ -n "$icon" ]; then
        read -r ix iy iw ih <<<"$(geometry_of "$icon")"
        xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2))
        double_click_until() { # condition...
            for _ in 1 2 3; do
                xdotool click --repeat 2 --delay 80 1
                wait_for 30 "$@" && return 0
            done
            return 1
        }
        check "a double click on the tray icon brings it back" double_click_until clock_window
        clock_hidden || minimized=0
    fi
fi
kill "$TRAYER_PID" 2>/dev/null

# Closing: Windows ends the clock at log-off (WM_QUERYENDSESSION and
# WM_ENDSESSION, which wineboot sends), and the clock then saves [Window].
# The section is removed first, so only the save can bring it back.
sed -i '/^\[Window\]/,/^\[/{/^\[Theme\]/!d}' "$INI"
wineboot -e >/dev/null 2>&1
check "ending the session ends the clock" wait_for 100 bash -c "! kill -0 $CLOCK_PID"
check "the close saved the window's place ($(ini_value Window Left),$(ini_value Window Top))" \
    [ "$(ini_value Window Left),$(ini_value Window Top),$(ini_value Window Minimized)" = "200,150,$minimized" ]
wineserver -p

# --- Two clocks, one in a zone of its own ---------------------------------------------------
printf '[Window]\r\nLeft=100\r\nTop=150\r\nMinimized=0\r\n[Theme]\r\nFileName=default.tkm\r\n' >"$INI"
printf '[Clock2]\r\nLeft=400\r\nTop=150\r\nTimeZone=Asia/Tokyo\r\n' >>"$INI"
(cd "$ELSEWHERE" && exec wine "$APP/tikloom.exe") >"$WORK/clocks.log" 2>&1 &
CLOCK_PID=$!
disown "$CLOCK_PID"
two_clocks() { [ "$(windows_of tikloom.exe | wc -l)" -eq 2 ]; }
check "two clocks from [Window] and [Clock2]" wait_for 300 two_clocks
if two_clocks; then
    read -r first second <<<"$(windows_of tikloom.exe | while read -r id; do
        echo "$(geometry_of "$id" | cut -d' ' -f1) $id"; done | sort -n | awk '{printf "%s ", $2}')"
    check "the local clock has its face" wait_for 100 face_rests "$first" "$SHOTS/clock-local.png"
    check "the Tokyo clock has its face" wait_for 100 face_rests "$second" "$SHOTS/clock-tokyo.png"
    # Nine hours apart (or more): the hands are elsewhere.
    apart=$(differing_pixels "$SHOTS/clock-local.png" "$SHOTS/clock-tokyo.png")
    check "the Tokyo clock shows another time ($apart pixels differ)" [ "${apart:-0}" -gt 200 ]
fi
sed -i '/^\[Clock2\]/,$d' "$INI"
wineboot -e >/dev/null 2>&1
check "ending the session ends both" wait_for 100 bash -c "! kill -0 $CLOCK_PID"
check "the Tokyo clock is saved with its zone" [ "$(ini_value Clock2 TimeZone)" = Asia/Tokyo ]
wineserver -p

# --- The theme tool: the same face as the Linux build --------------------------------------
if [ -x "$LINUX_BIN/tikloom-theme" ]; then
    for theme in "$APP"/Themes/*.tkm; do
        name=$(basename "$theme" .tkm)
        # The same theme without its tick numbers and caption: the images and
        # the ticks alone, which the fonts of the two systems cannot change.
        sed -e 's/^ShowTickNumbers=.*/ShowTickNumbers=0\r/' -e 's/^ShowCaption=.*/ShowCaption=0\r/' \
            "$theme" >"$WORK/$name-notext.tkm"
        for kind in face full notext; do
            option=()
            [ $kind != full ] && option=(--face-only)
            [ $kind = notext ] && theme="$WORK/$name-notext.tkm"
            args=(render --program-folder "$APP" "$theme" --time 10:08:37 --date 2026-03-14 "${option[@]}")
            (cd "$ELSEWHERE" && wine "$APP/tikloom-theme.exe" "${args[@]}" -o "$SHOTS/render-$name-$kind-windows.png") \
                >>"$WORK/render.log" 2>&1
            "$LINUX_BIN/tikloom-theme" "${args[@]}" -o "$WORK/render-$name-$kind-linux.png" >>"$WORK/render.log" 2>&1
            cp "$WORK/render-$name-$kind-linux.png" "$SHOTS/" 2>/dev/null
            windows_png="$SHOTS/render-$name-$kind-windows.png"
            linux_png="$WORK/render-$name-$kind-linux.png"
            if [ -f "$windows_png" ] && [ -f "$linux_png" ]; then
                count=$(differing_pixels "$windows_png" "$linux_png")
                peak=$(compare -metric PAE "$windows_png" "$linux_png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
                note "$name $kind: $count of 16384 pixels differ, the largest difference $peak of 1"
                if [ $kind = notext ]; then
                    # The theme's images composed and the ticks drawn by the
                    # same code: the same pixels, give or take rounding.
                    check "theme $name without text: the Windows face matches Linux's" \
                        awk -v p="$peak" 'BEGIN{exit !(p <= 0.02)}'
                fi
            else
                check "theme $name $kind: both builds render" false
            fi
        done
    done
else
    note "no Linux build at $LINUX_BIN: the render comparison is left out"
fi

# --- Zones as Qt knows them on Windows: New York's spring night ----------------------------
if [ -x "$LINUX_BIN/tikloom-theme" ]; then
    for utc in 06:59:59 07:00:00; do
        args=(render --program-folder "$APP" "$WORK/default-notext.tkm" --time "$utc" --date 2026-03-08)
        tag=${utc//:/} # file names Windows takes
        (cd "$ELSEWHERE" && TZ=UTC wine "$APP/tikloom-theme.exe" "${args[@]}" --time-zone America/New_York \
            -o "$SHOTS/render-new-york-$tag-windows.png") >>"$WORK/render.log" 2>&1
        (cd "$ELSEWHERE" && TZ=UTC wine "$APP/tikloom-theme.exe" "${args[@]}" \
            -o "$WORK/render-utc-$tag-windows.png") >>"$WORK/render.log" 2>&1
        TZ=UTC "$LINUX_BIN/tikloom-theme" "${args[@]}" --time-zone America/New_York \
            -o "$WORK/render-new-york-$tag-linux.png" >>"$WORK/render.log" 2>&1
        windows_png="$SHOTS/render-new-york-$tag-windows.png"
        peak=$(compare -metric PAE "$windows_png" "$WORK/render-new-york-$tag-linux.png" null: 2>&1 |
            sed 's/.*(\(.*\))/\1/')
        check "New York at $utc UTC: the Windows build draws Linux's time there" \
            awk -v p="${peak:-1}" 'BEGIN{exit !(p <= 0.02)}'
        moved=$(differing_pixels "$windows_png" "$WORK/render-utc-$tag-windows.png")
        check "New York at $utc UTC is not UTC's time ($moved pixels differ)" [ "${moved:-0}" -gt 100 ]
    done
fi

# --- The customizer: its form, and a theme it saves ---------------------------------------
printf '[Theme]\r\nFileName=slate.tkm\r\n' >"$INI"
(cd "$ELSEWHERE" && exec wine "$APP/tikstyle.exe") >"$WORK/tikstyle.log" 2>&1 &
STYLE_PID=$!
disown "$STYLE_PID"
form_window() {
    local id
    for id in $(windows_of tikstyle.exe); do
        read -r _ _ w _ <<<"$(geometry_of "$id")"
        [ "$w" -gt 300 ] && echo "$id" && return 0
    done
    return 1
}
check "the customizer's form appears" wait_for 300 form_window
FORM=$(form_window)
if [ -n "$FORM" ]; then
    check "the form is drawn" wait_for 100 picture_rests "$FORM" "$SHOTS/customizer.png"
    note "form: $(geometry_of "$FORM")"
    # Save the shown theme under a new name with the access keys: a click on
    # the form's empty corner gives it the keyboard, Alt+N the name box, Alt+S Save.
    read -r fx fy fw fh <<<"$(geometry_of "$FORM")"
    saved="$APP/Themes/winsaved.tkm"
    # The customizer writes the theme key by key: wait until the file rests.
    settled() {
        local before
        before=$(stat -c %s.%Y "$saved" 2>/dev/null) || return 1
        sleep 0.5
        [ "$before" = "$(stat -c %s.%Y "$saved")" ]
    }
    form_has_keyboard() {
        local focus
        focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
        [ "$focus" = "$FORM" ] || xwininfo -children -id "$FORM" | grep -q "^ *$(printf '0x%x' "$focus") "
    }
    # Keys typed before Wine has taken the focus from the click go nowhere:
    # the keys go again while no theme was saved.
    save_with_keys() {
        for _ in 1 2 3; do
            xdotool mousemove $((fx + fw * 85 / 100)) $((fy + fh * 90 / 100)) click 1
            wait_for 30 form_has_keyboard
            xdotool key alt+n key ctrl+a type winsaved
            xdotool key alt+s
            wait_for 100 settled && return 0
        done
        return 1
    }
    check "the customizer saves a theme" save_with_keys
    shoot "$FORM" "$SHOTS/customizer-saved.png"
    if [ -s "$saved" ]; then
        cp "$saved" "$SHOTS/winsaved.tkm"
        # Linux reads the saved theme as the one it was made from, and as
        # the Windows build reads it.
        "$LINUX_BIN/tikloom-theme" show --program-folder "$APP" "$saved" >"$WORK/saved-linux.json"
        "$LINUX_BIN/tikloom-theme" show --program-folder "$APP" "$APP/Themes/slate.tkm" >"$WORK/slate-linux.json"
        (cd "$ELSEWHERE" && wine "$APP/tikloom-theme.exe" show --program-folder "$APP" "$saved") |
            tr -d '\r' >"$WORK/saved-windows.json"
        note "saved theme $(wc -c <"$saved") bytes, CRLF lines: $(grep -c $'\r$' "$saved")"
        check "Linux reads the saved theme as the one it came from" \
            diff "$WORK/slate-linux.json" "$WORK/saved-linux.json"
        check "Linux reads it as the Windows build does" \
            diff "$WORK/saved-windows.json" "$WORK/saved-linux.json"
    fi
fi
wineboot -e >/dev/null 2>&1

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
