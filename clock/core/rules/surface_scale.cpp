/*
 * Picks a surface's device pixel ratio, then how a buffer drawn at that ratio is laid over the
 * surface.
 */
#include "clock/core/rules/surface_scale.h"

namespace tikloom {

double SurfacePixelRatio(int preferredScale120, int outputScale) {
    if (preferredScale120 > 0)
        return preferredScale120 >= kScaleDenominator
                   ? static_cast<double>(preferredScale120) / kScaleDenominator
                   : 1.0;
    return outputScale > 1 ? outputScale : 1.0;
}

BufferLayout LayBuffer(int bufferSide, int logicalSide, bool viewportOffered) {
    // A buffer of 240 over a side of 120 gives scale 2; 180 over 128 does not divide, so it goes
    // to the viewport branch.
    if (logicalSide > 0 && bufferSide % logicalSide == 0 && bufferSide >= logicalSide)
        return {bufferSide / logicalSide, false};
    if (viewportOffered)
        return {1, true};
    return {};
}

} // namespace tikloom
