#pragma once
// Where a new clock goes: beside the clock it was asked from, on that
// clock's monitor, over none of the user's clocks. Beside means to its
// right, then its left, below, above, then as far again in each direction.

#include <QPoint>
#include <QRect>
#include <QVector>

namespace tikloom {

// The gap between a new clock and its neighbour, in logical pixels.
constexpr int kNewClockGap = 8;

// The place of a new clock of side `side`, from the clock `from` on the
// monitor `monitor`, given every clock's rectangle. Where no place beside is
// free, the first one on the monitor; where none is on it, the one to the
// right kept within the monitor.
QPoint PlaceNewClock(const QRect& from, int side, const QRect& monitor,
                     const QVector<QRect>& clocks);

// The lowest clock number from 2 to maxNumber that none in `taken` holds; 0
// when all are.
int FreeClockNumber(const QVector<int>& taken, int maxNumber);

} // namespace tikloom
