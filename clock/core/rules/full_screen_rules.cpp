/*
 * Tests whether a full-screen front window covers the clock's monitor and turns that into a hide
 * or come-back step for the clock.
 */
#include "clock/core/rules/full_screen_rules.h"

namespace tikloom {

QRect MonitorHoldingCentre(const QRect& clockRect, const QVector<QRect>& monitors) {
    // Integer halves: a 128-pixel clock at x 0 has its centre at x 64. The first monitor holding
    // the centre wins.
    const QPoint centre(clockRect.left() + clockRect.width() / 2,
                        clockRect.top() + clockRect.height() / 2);
    for (const QRect& monitor : monitors) {
        if (monitor.contains(centre))
            return monitor;
    }
    return {};
}

bool FullScreenCoversClock(const FrontWindow& front, const QRect& clockRect,
                           const QVector<QRect>& monitors) {
    if (!front.FullScreen || front.Minimized)
        return false;
    const QRect monitor = MonitorHoldingCentre(clockRect, monitors);
    // With no monitor holding the centre, nothing counts as covering the clock.
    return !monitor.isEmpty() && front.Rect.contains(monitor);
}

OutOfTheWayStep NextOutOfTheWayStep(const AppState& state, bool covered) {
    if (state.Minimized && !state.WaitingForTray)
        return OutOfTheWayStep::Stay;
    const bool hide = state.HideInFullScreen && covered;
    // Hide and ComeBack come only on a change against OutOfTheWay, so repeated calls with the same
    // cover return Stay.
    if (hide && !state.OutOfTheWay)
        return OutOfTheWayStep::Hide;
    if (!hide && state.OutOfTheWay)
        return OutOfTheWayStep::ComeBack;
    return OutOfTheWayStep::Stay;
}

} // namespace tikloom
