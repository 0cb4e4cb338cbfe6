/*
 * Finds the smallest rectangle of changed pixels between two frames of 32-bit pixels. It first
 * skips equal rows from the top and from the bottom, then scans only the rows in between, pulling
 * the left and right edges out to the outermost differing columns.
 */
#include "clock/core/render/frame_change.h"

#include <algorithm>
#include <cstring>

namespace tikloom {

namespace {

bool RowsEqual(const QImage& a, const QImage& b, int y) {
    return std::memcmp(a.constScanLine(y), b.constScanLine(y),
                       static_cast<size_t>(a.width()) * sizeof(QRgb)) == 0;
}

} // namespace

QRect ChangedArea(const QImage& before, const QImage& after) {
    // Every comparison below reads whole 4-byte pixels, so any other size, format or depth counts
    // as a change everywhere.
    if (before.size() != after.size() || before.format() != after.format() || after.depth() != 32)
        return after.rect();
    int top = 0;
    while (top < after.height() && RowsEqual(before, after, top))
        ++top;
    if (top == after.height())
        return {};
    int bottom = after.height() - 1;
    // Needs no bounds check: row top differs, so the loop stops there at the latest.
    while (RowsEqual(before, after, bottom))
        --bottom;
    int left = after.width();
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        int x = 0;
        // Stopping at left skips columns already known to lie inside the rectangle; each row can
        // only widen it.
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        int end = after.width() - 1;
        while (end > right && a[end] == b[end])
            --end;
        right = std::max(right, end);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace tikloom
