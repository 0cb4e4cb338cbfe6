#include "clock/core/render/constant_alpha.h"

#include <cstring>

namespace tikloom {

namespace {

// Four channels at once, each in a 16-bit lane of a 64-bit word (two
// pixels' red and blue, or alpha and green): channel x alpha + 128 and the
// rounding sum stay below 65536, so no lane carries into the next, and every
// channel comes out exactly as FadeChannel gives it. A quarter of the
// multiplications of one channel at a time, on the path every fade step of a
// hovered clock takes for the whole frame.
constexpr quint64 kLowLanes = 0x00FF00FF00FF00FFull;
constexpr quint64 kRounding = 0x0080008000800080ull;

constexpr quint64 FadeLanes(quint64 lanes, quint64 alpha) {
    const quint64 product = lanes * alpha + kRounding;
    return product + ((product >> 8) & kLowLanes);
}

// Two pixels side by side in one word.
constexpr quint64 FadePixels(quint64 pixels, quint64 alpha) {
    const quint64 redBlue = (FadeLanes(pixels & kLowLanes, alpha) >> 8) & kLowLanes;
    const quint64 alphaGreen = FadeLanes((pixels >> 8) & kLowLanes, alpha) & ~kLowLanes;
    return alphaGreen | redBlue;
}

void FadeLine(const QRgb* from, QRgb* to, int width, quint64 alpha) {
    int x = 0;
    for (; x + 1 < width; x += 2) {
        quint64 pair = 0;
        std::memcpy(&pair, from + x, sizeof(pair));
        pair = FadePixels(pair, alpha);
        std::memcpy(to + x, &pair, sizeof(pair));
    }
    if (x < width)
        to[x] = QRgb(FadePixels(from[x], alpha));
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
    for (int y = 0; y < faded.height(); ++y)
        FadeLine(reinterpret_cast<const QRgb*>(frame.constScanLine(area.top() + y)) + area.left(),
                 reinterpret_cast<QRgb*>(faded.scanLine(y)), faded.width(), quint64(alpha));
    return faded;
}

} // namespace tikloom
