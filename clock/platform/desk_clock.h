#pragma once
// One of the user's clocks on the desktop: its state, its window and its
// own context menu. The running clock (clock_app.h) keeps one to eight of
// them, and the tray, the hot key and the tick they share.

#include "clock/core/app_state.h"
#include "clock/core/rules/size_rules.h"
#include "clock/platform/clock_menus.h"
#include "clock/platform/window/clock_window.h"
#include "clock/platform/window/layer_clock.h"

#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>

namespace tikloom {

struct DeskClock {
    AppState State;
    std::unique_ptr<ClockWindow> Window;
    std::unique_ptr<ClockMenus> Menus;
    // On a Wayland desktop's layer shell, the clock's surface: it shows the
    // clock, and the window never does.
    std::unique_ptr<LayerClock> Layer;
    // Doubled, while only sizes change the place (size_rules.h).
    std::optional<QPoint> ResizeCentre;

    // Where the window really is, for the pointer's distance; a layer
    // surface is where it was asked to be.
    QRect WindowRect() const {
        return Layer ? RequestedRect() : QRect(Window->pos(), Window->size());
    }
    // Where the clock asked the window to be.
    QRect RequestedRect() const {
        const int side = WindowSide(State.Size);
        return QRect(State.WindowLeft, State.WindowTop, side, side);
    }
};

} // namespace tikloom
