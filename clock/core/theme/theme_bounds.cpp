/*
 * Clamps every length, offset and size of a loaded theme model, the tick numbers' radius and both
 * font sizes into ranges symmetric around zero. Negative values survive, but only down to minus
 * the limit, and values already inside a range pass unchanged.
 */
#include "clock/core/theme/theme_bounds.h"

#include <algorithm>

namespace tikloom {

namespace {

// Symmetric bounds: with a limit of 16384, -20000 becomes -16384 and 20000 becomes 16384.
void Bound(float& value, float limit) {
    value = std::clamp(value, -limit, limit);
}

} // namespace

void BoundThemeGeometry(ThemeModel& model) {
    // All 23 position and length fields share the one extent limit.
    for (float* length : {&model.CenterX,        &model.CenterY,        &model.Radius,
                          &model.CaptionX,       &model.CaptionY,       &model.MajorTickSize,
                          &model.MinorTickSize,  &model.ImageLeft,      &model.ImageTop,
                          &model.ImageWidth,     &model.ImageHeight,    &model.SecWidth,
                          &model.SecHeadLength,  &model.SecTailLength,  &model.MinWidth,
                          &model.MinHeadLength,  &model.MinTailLength,  &model.HourWidth,
                          &model.HourHeadLength, &model.HourTailLength, &model.ShadowThickness,
                          &model.ShadowOffsetX,  &model.ShadowOffsetY}) {
        Bound(*length, kMaxThemeExtent);
    }
    Bound(model.NumberRadius, kMaxNumberRadius);
    Bound(model.CaptionFontSize, kMaxFontPoints);
    Bound(model.TickNumbersFontSize, kMaxFontPoints);
}

} // namespace tikloom
