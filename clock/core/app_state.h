#pragma once
// The clock's one process-wide application state. The rules of the clock
// (loading, drawing, the tick, the opacity rules, the monitor rules, the tray)
// are plain functions over this state, so they are tested without a display.

#include "clock/core/caption/caption_locale.h"
#include "clock/core/render/pixel_buffer.h"
#include "clock/core/render/presenter.h"
#include "clock/core/theme/theme_model.h"
#include "clock/core/time/clock_time.h"
#include "common/program_layout.h"

#include <QRect>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <functional>
#include <optional>

namespace tikloom {

enum class OpacityClamp { AtMax, AtMin, Between };

struct AppState {
    ProgramLayout Layout;

    // Settings ([Window] and [Options] of tikloom.ini), read once at start.
    // WindowLeft and WindowTop then follow where the clock asks to be (the
    // monitor rules) or the user drags it: what is saved, whatever place a
    // window manager gives the window.
    int WindowLeft = 10;
    int WindowTop = 10;
    // The side in per cent of 128 logical pixels (size_rules.h); the user
    // changes it on the clock.
    int Size = 100;
    bool Minimized = false;
    // Minimised, but no tray takes the icon (none runs, or the one the icon
    // was in went away): the clock stays on the desktop until a tray comes.
    bool WaitingForTray = false;
    bool HighQualitySmoothing = true;
    uint32_t MinimizeShortcutModifier = 8;
    uint32_t MinimizeShortcutKey = 67;
    // [Options] Wayland: in a Wayland session whose compositor offers layer
    // surfaces, the clock is one of its own; 0 keeps it on X11 (XWayland).
    bool UseWayland = true;
    bool HideInFullScreen = true;

    // Which of the user's clocks this is: 1 keeps [Window], 2 to 8 keep
    // [Clock2] to [Clock8].
    int Number = 1;
    // The clock's own theme file name (empty: the first clock's, [Theme]
    // FileName), its zone as written (empty or unknown: local time; an
    // unknown name is kept for a machine that knows it) and the zone it
    // shows, and its own caption format (empty: the theme's).
    QString ThemeFileName;
    QString TimeZoneName;
    QTimeZone Zone;
    QString CaptionFormat;

    ThemeModel Theme;
    PixelBuffer FaceBuffer;
    PixelBuffer FrameBuffer;
    // FaceBuffer with the caption drawn on it, reused while the caption reads
    // the same; CaptionOnFace is the caption it shows, none when it is stale.
    PixelBuffer CaptionedFace;
    std::optional<QString> CaptionOnFace;
    // The device pixels the hands of the frame in FrameBuffer may cover;
    // none while FrameBuffer holds no frame drawn over CaptionedFace as it
    // is now. The next frame is drawn anew only there and where its own
    // hands go.
    std::optional<QRect> HandsOnFrame;
    // The caption's locale (the theme's language) and parsed format.
    CaptionStyle Caption;

    ClockTime DisplayedTime;
    int TimeMode = 0; // 0 real time; 1..3 time-lapse previews
    uint16_t LastSecond = 0;
    int CurrentAlpha = 0;
    OpacityClamp Clamp = OpacityClamp::AtMax;
    bool Clickable = true;
    // True while the window is on screen (shown and not yet faded into the tray).
    bool WindowVisible = false;
    // True while hidden for a full-screen program (full_screen_rules.h).
    bool OutOfTheWay = false;
    QRect RectAtLastMove;
    QRect MonitorAtLastMove;

    // Where frames go; set by the window (or by a test / the render tool).
    Presenter* Output = nullptr;
    // Source of the local time; replaceable so renders and tests are repeatable.
    std::function<ClockTime()> LocalTime;
};

} // namespace tikloom
