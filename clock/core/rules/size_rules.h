#pragma once
// The clock's size: its side in per cent of the 128 logical pixels the
// themes are made for, chosen by the user. The window is that many pixels
// square, and everything a theme describes is drawn at the same scale (and
// the screen's density), never a scaled picture.

#include <QPoint>
#include <QRect>
#include <QString>

namespace tikloom {

constexpr int kSmallestSize = 50;
constexpr int kDefaultSize = 100;
constexpr int kLargestSize = 400;
// A notch of the mouse wheel, with Ctrl held over the clock.
constexpr int kSizeWheelStep = 10;
// The sizes the clock's menu offers.
constexpr int kMenuSizes[] = {75, 100, 125, 150, 200, 300};

// [Window] Size as written: a whole number, blanks around it allowed; one
// out of range goes to the nearest bound, one that is no number to 100.
int SizeFromText(const QString& text);

// The window's side in logical pixels: round(128 x size / 100).
int WindowSide(int size);

// The pixel ratio the clock is drawn at: the screen's device pixels for each
// of the 128 design pixels, so that the picture fills the window's device
// pixels exactly.
double DrawRatio(int size, double screenRatio);

// The size after `notches` of the wheel (negative: smaller), within the bounds.
int SizeAfterWheel(int size, int notches);

// The centre of `rect`, doubled: the half pixel of an odd side is kept, so
// that sizes tried one after another come back to the same place.
QPoint DoubledCentre(const QRect& rect);

// Where a window of `side` goes so that its centre is `doubledCentre` / 2 (a
// half pixel towards the top left).
QPoint PlaceAboutCentre(QPoint doubledCentre, int side);

} // namespace tikloom
