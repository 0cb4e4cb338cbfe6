#include "clock/core/constant_alpha.h"

namespace tikloom {

namespace {

// Two channels at once, each in a 16-bit lane: channel x alpha + 128 and the
// rounding sum stay below 65536, so no lane carries into the next, and every
// channel comes out exactly as FadeChannel gives it. Half the multiplications
// of one channel at a time, on the path every fade step of a hovered clock
// takes for the whole frame.
constexpr quint32 kLowLanes = 0x00FF00FFu;
constexpr quint32 kRounding = 0x00800080u;

constexpr quint32 FadeLanes(quint32 lanes, quint32 alpha) {
    const quint32 product = lanes * alpha + kRounding;
    return product + ((product >> 8) & kLowLanes);
}

constexpr QRgb FadePixel(QRgb pixel, quint32 alpha) {
    const quint32 redBlue = (FadeLanes(pixel & kLowLanes, alpha) >> 8) & kLowLanes;
    const quint32 alphaGreen = FadeLanes((pixel >> 8) & kLowLanes, alpha) & ~kLowLanes;
    return alphaGreen | redBlue;
}

} // namespace

QImage FadedCopy(const QImage& frame, const QRect& wanted, int alpha) {
    const QRect area = wanted & frame.rect();
    if (alpha >= kOpaque)
        return frame.copy(area);
    QImage faded(area.size(), frame.format());
    if (alpha <= 0) {
        faded.fill(Qt::transparent);
        return faded;
    }
    const auto factor = static_cast<quint32>(alpha);
    for (int y = 0; y < faded.height(); ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(frame.constScanLine(area.top() + y)) + area.left();
        auto* to = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x)
            to[x] = FadePixel(from[x], factor);
    }
    return faded;
}

} // namespace tikloom
