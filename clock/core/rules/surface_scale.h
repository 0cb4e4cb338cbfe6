#pragma once
// The pixel density of a Wayland surface, and how its buffer is laid on
// it. A compositor that speaks the fractional scale protocol says which
// scale it wants for the surface, in 120ths; elsewhere the surface takes its
// output's whole-number scale. The clock draws at that ratio (128 x ratio
// device pixels a side) so the compositor shows its pixels one for one.

namespace tikloom {

constexpr int kScaleDenominator = 120; // a fractional scale is sent in 120ths

// Device pixels per logical pixel: the preferred fractional scale when one
// was sent (above 0), else the output's scale; never below 1.
double SurfacePixelRatio(int preferredScale120, int outputScale);

// How a buffer of bufferSide pixels a side covers a surface of logicalSide:
// through the buffer's scale where that is a whole number (every compositor
// does that), else through a viewport, where one is offered. Without either
// the buffer is shown at its own size.
struct BufferLayout {
    int BufferScale = 1;
    bool Viewport = false; // the viewport's destination is the logical side
};
BufferLayout LayBuffer(int bufferSide, int logicalSide, bool viewportOffered);

} // namespace tikloom
