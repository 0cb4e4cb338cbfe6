#pragma once
// Out of the way of full-screen programs: while the window in front says it
// fills its monitor and covers the monitor that holds the clock's centre, the
// clock is hidden; it comes back where it was as soon as that ends. A clock
// on another monitor stays, a clock in the tray is left alone, and
// [Options] HideInFullScreen=0 keeps the clock on top of everything.

#include "clock/core/app_state.h"

#include <QRect>
#include <QVector>

namespace tikloom {

// The window in front (the active window on X11, the foreground window on
// Windows), in the desktop's coordinates, as the clock's monitors are.
struct FrontWindow {
    bool FullScreen = false; // it asks to fill its monitor (X11: _NET_WM_STATE_FULLSCREEN)
    bool Minimized = false;  // iconified: in front of nothing
    QRect Rect;              // empty while no window is in front

    bool operator==(const FrontWindow& other) const {
        return FullScreen == other.FullScreen && Minimized == other.Minimized && Rect == other.Rect;
    }
    bool operator!=(const FrontWindow& other) const { return !(*this == other); }
};

// The monitor holding the centre of the clock's window, whatever its size;
// an empty rectangle when none does.
QRect MonitorHoldingCentre(const QRect& clockRect, const QVector<QRect>& monitors);

// True while the window in front is full screen, not minimised, and covers
// the whole of the monitor that holds the clock's centre.
bool FullScreenCoversClock(const FrontWindow& front, const QRect& clockRect,
                           const QVector<QRect>& monitors);

enum class OutOfTheWayStep {
    Stay,     // as it is
    Hide,     // a full-screen program covers the clock: hide it
    ComeBack, // that has ended: show the clock again where it was
};

// What a clock does for `covered` (FullScreenCoversClock), from
// state.HideInFullScreen, state.Minimized and state.OutOfTheWay. A minimised
// clock stays in the tray, whatever is in front; one that waits on the desktop
// for a tray keeps out of the way as a shown one does.
OutOfTheWayStep NextOutOfTheWayStep(const AppState& state, bool covered);

} // namespace tikloom
