/*
 * Finds the monitor that holds or lies nearest to the clock's centre, sends a stray clock to
 * kFallbackPosition, and rescales its place when monitors change. Each rule works on the window's
 * integer centre from ClockCentre.
 */
#include "clock/core/rules/monitor_rules.h"

#include <algorithm>
#include <cmath>

namespace tikloom {

namespace {

// One axis of the proportional formula, in floating point.
int Proportional(int newStart, int newLength, int oldStart, int oldLength, int windowStart,
                 int half) {
    const double scale = static_cast<double>(newLength) / oldLength;
    // Maps the centre, not the corner. Example: old monitor x 0 width 1920, new x 0 width 1280,
    // window x 1792 width 128 (half 64): 1856 × 2/3 − 64 = 1173.33, rounded to 1173.
    const double value = scale * (windowStart - oldStart + half) + newStart - half;
    return static_cast<int>(std::round(value)); // std::round takes halves away from zero
}

} // namespace

QPoint ClockCentre(const QRect& windowRect) {
    return {windowRect.left() + windowRect.width() / 2, windowRect.top() + windowRect.height() / 2};
}

QRect NearestMonitor(const QRect& windowRect, const QVector<QRect>& monitors) {
    const QPoint centre = ClockCentre(windowRect);
    QRect nearest;
    long long best = -1;
    for (const QRect& monitor : monitors) {
        // Distance from the centre to the monitor along x, zero when the centre lies within its
        // columns.
        const int dx = std::max({monitor.left() - centre.x(), 0, centre.x() - monitor.right()});
        const int dy = std::max({monitor.top() - centre.y(), 0, centre.y() - monitor.bottom()});
        // Squared in 64 bits so that large coordinates do not overflow.
        const long long distance = 1LL * dx * dx + 1LL * dy * dy;
        // Strictly less, so the first of equally near monitors is kept.
        if (best < 0 || distance < best) {
            best = distance;
            nearest = monitor;
        }
    }
    return nearest;
}

std::optional<QPoint> KeepOnMonitor(const QRect& windowRect, const QVector<QRect>& monitors) {
    const QPoint centre = ClockCentre(windowRect);
    for (const QRect& monitor : monitors) {
        if (monitor.contains(centre))
            return std::nullopt;
    }
    // Also returned when the monitor list is empty.
    return kFallbackPosition;
}

QPoint PositionAfterDisplayChange(const QRect& rectAtLastMove, const QRect& oldMonitor,
                                  const QRect& newMonitor) {
    // Guards the division in Proportional against an old length of zero.
    if (oldMonitor.width() <= 0 || oldMonitor.height() <= 0)
        return kFallbackPosition;
    return {Proportional(newMonitor.left(), newMonitor.width(), oldMonitor.left(),
                         oldMonitor.width(), rectAtLastMove.left(), rectAtLastMove.width() / 2),
            Proportional(newMonitor.top(), newMonitor.height(), oldMonitor.top(),
                         oldMonitor.height(), rectAtLastMove.top(), rectAtLastMove.height() / 2)};
}

} // namespace tikloom
