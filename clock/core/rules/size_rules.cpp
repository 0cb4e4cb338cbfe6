/*
 * Turns the [Window] Size text into a per cent within 50..400, and turns a size into the window's
 * side, its draw ratio and its place on screen. Parsed text and wheel steps both end in the same
 * clamp. Placement goes through a doubled centre, so the half pixel of an odd side is kept.
 */
#include "clock/core/rules/size_rules.h"

#include "clock/core/render/pixel_buffer.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace tikloom {

namespace {

constexpr double kPercent = 100.0;

// Takes long long, so a parsed value or a wheel sum beyond int's range is clamped before it is
// narrowed.
int WithinBounds(long long size) {
    return static_cast<int>(std::clamp<long long>(size, kSmallestSize, kLargestSize));
}

} // namespace

int SizeFromText(const QString& text) {
    bool ok = false;
    const long long size = text.trimmed().toLongLong(&ok);
    if (ok)
        return WithinBounds(size);
    // Beyond what a number holds, but a number all the same: past a bound.
    const QString digits = text.trimmed();
    static const QRegularExpression kWholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (kWholeNumber.match(digits).hasMatch())
        return digits.startsWith(QLatin1Char('-')) ? kSmallestSize : kLargestSize;
    return kDefaultSize;
}

int WindowSide(int size) {
    return static_cast<int>(std::lround(kClockSize * size / kPercent));
}

double DrawRatio(int size, double screenRatio) {
    return WindowSide(size) * screenRatio / kClockSize;
}

int SizeAfterWheel(int size, int notches) {
    return WithinBounds(static_cast<long long>(size) +
                        static_cast<long long>(notches) * kSizeWheelStep);
}

QPoint DoubledCentre(const QRect& rect) {
    return {2 * rect.left() + rect.width(), 2 * rect.top() + rect.height()};
}

QPoint PlaceAboutCentre(QPoint doubledCentre, int side) {
    // A half rounds down, on either side of zero.
    const auto start = [side](int doubled) {
        // Side 160 about doubled centre 181 gives floor(10.5) = 10; doubled -1 with side 0 gives
        // floor(-0.5) = -1, where truncating division would give 0.
        return static_cast<int>(std::floor((doubled - side) / 2.0));
    };
    return {start(doubledCentre.x()), start(doubledCentre.y())};
}

} // namespace tikloom
