/*
 * Finds a free place for a new clock by trying rings of positions around the clock it came from,
 * and picks the lowest free clock number. Candidates must lie wholly on the monitor. A free one
 * wins at once, an overlapping one is kept as a fallback, and with none on the monitor the first
 * right-hand place is clamped onto it.
 */
#include "clock/core/rules/new_clock_rules.h"

#include <algorithm>
#include <optional>

namespace tikloom {

namespace {

// As many steps away as there can be clocks in a row.
constexpr int kMostSteps = 8;

bool OverAny(const QRect& place, const QVector<QRect>& clocks) {
    return std::any_of(clocks.begin(), clocks.end(),
                       [&place](const QRect& clock) { return clock.intersects(place); });
}

QPoint KeptWithin(const QRect& place, const QRect& monitor) {
    // Clamps the rectangle inside the monitor. When it is wider than the monitor, the max puts its
    // left edge on the monitor's left.
    const int left =
        std::max(monitor.left(), std::min(place.left(), monitor.right() + 1 - place.width()));
    const int top =
        std::max(monitor.top(), std::min(place.top(), monitor.bottom() + 1 - place.height()));
    return QPoint(left, top);
}

} // namespace

QPoint PlaceNewClock(const QRect& from, int side, const QRect& monitor,
                     const QVector<QRect>& clocks) {
    const QSize size(side, side);
    std::optional<QPoint> firstOnMonitor;
    for (int step = 1; step <= kMostSteps; ++step) {
        const int across = step * kNewClockGap;
        // Each step leaves one gap beyond the clocks of earlier steps. Example: from x 0, side
        // 128, gap 8: the right-hand places are x 136 for step 1 and 272 for step 2, and the
        // left-hand one is x −136 for step 1.
        const QPoint places[] = {
            QPoint(from.right() + 1 + across + (step - 1) * side, from.top()),
            QPoint(from.left() - across - step * side, from.top()),
            QPoint(from.left(), from.bottom() + 1 + across + (step - 1) * side),
            QPoint(from.left(), from.top() - across - step * side),
        };
        for (const QPoint& place : places) {
            const QRect rect(place, size);
            if (!monitor.contains(rect))
                continue;
            if (!OverAny(rect, clocks))
                return place;
            // The first candidate that fits on the monitor but overlaps a clock, in the order
            // tried.
            if (!firstOnMonitor)
                firstOnMonitor = place;
        }
    }
    if (firstOnMonitor)
        return *firstOnMonitor;
    return KeptWithin(QRect(QPoint(from.right() + 1 + kNewClockGap, from.top()), size), monitor);
}

int FreeClockNumber(const QVector<int>& taken, int maxNumber) {
    // Numbering starts at 2. A maxNumber below 2 also gives 0.
    for (int number = 2; number <= maxNumber; ++number) {
        if (!taken.contains(number))
            return number;
    }
    return 0;
}

} // namespace tikloom
