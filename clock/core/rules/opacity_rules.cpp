/*
 * Applies the Ctrl and hover rules to AppState's CurrentAlpha, Clamp and Clickable, and returns in
 * an OpacityChange what the window must then do. NextHoverStep chains HoverTarget, RateLimited and
 * the clamp. Clamp records the bound the opacity rests at, so that a bound is applied only once.
 * ForgetRestingBound and PrepareFadeIn reset that record.
 */
#include "clock/core/rules/opacity_rules.h"

#include "clock/core/render/pixel_buffer.h"
#include "clock/core/rules/monitor_rules.h"

#include <algorithm>
#include <cmath>

namespace tikloom {

OpacityChange ApplyCtrlRule(AppState& state) {
    OpacityChange change;
    if (!state.Clickable) {
        change.BecomeClickable = true;
        state.Clickable = true;
    }
    if (state.CurrentAlpha < kOpaque) {
        // From 230, one tick gives kOpaque rather than going past it.
        state.CurrentAlpha = std::min(state.CurrentAlpha + kCtrlStep, kOpaque);
        change.ApplyOpacity = true;
    }
    return change;
}

void ForgetRestingBound(AppState& state) {
    state.Clamp = OpacityClamp::Between;
}

void PrepareFadeIn(AppState& state) {
    state.CurrentAlpha = 0;
    ForgetRestingBound(state);
}

int HoverTarget(double distance, int minAlpha) {
    // At distance 100, beyond is 36 and the target is MinAlpha + 72. Inside the radius, beyond is
    // negative, so the clamp in NextHoverStep lifts the result to MinAlpha.
    const int beyond = static_cast<int>(std::trunc(distance - kHoverInnerRadius));
    return minAlpha + kHoverSlope * beyond;
}

namespace {

int RateLimited(int current, int target) {
    // From 200 toward 100, the step gives 170. Within 30 of the target, it lands on the target
    // itself.
    if (current - target > kHoverRateLimit)
        return current - kHoverRateLimit;
    if (current - target < -kHoverRateLimit)
        return current + kHoverRateLimit;
    return target;
}

} // namespace

HoverStep NextHoverStep(const AppState& state, QPoint cursor, const QRect& windowRect) {
    const QPoint centre = ClockCentre(windowRect);
    const double dx = cursor.x() - centre.x();
    const double dy = cursor.y() - centre.y();
    // Converts the window's pixels to pixels of the clock at kClockSize, so a doubled clock fades
    // from twice as far.
    const double scale = static_cast<double>(kClockSize) / windowRect.width();
    const int target = HoverTarget(std::sqrt(dx * dx + dy * dy) * scale, state.Theme.MinAlpha);
    const int next = RateLimited(state.CurrentAlpha, target);

    HoverStep step;
    if (next > state.Theme.MaxAlpha) {
        step.Alpha = state.Theme.MaxAlpha;
        step.Clamp = OpacityClamp::AtMax;
    } else if (next < state.Theme.MinAlpha) {
        step.Alpha = state.Theme.MinAlpha;
        step.Clamp = OpacityClamp::AtMin;
    } else {
        step.Alpha = next;
        step.Clamp = OpacityClamp::Between;
    }
    // Resting at AtMax, a further AtMax result is not applied. Results between the bounds always
    // are.
    step.Apply = step.Clamp == OpacityClamp::Between || step.Clamp != state.Clamp;
    return step;
}

OpacityChange ApplyHoverRule(AppState& state, QPoint cursor, const QRect& windowRect) {
    OpacityChange change;
    const HoverStep step = NextHoverStep(state, cursor, windowRect);
    state.CurrentAlpha = step.Alpha;
    state.Clamp = step.Clamp;
    change.ApplyOpacity = step.Apply;

    // Leaving Ctrl mode forces the opacity to be applied, even at a bound already rested at.
    if (state.Clickable) {
        change.BecomeClickThrough = true;
        change.ApplyOpacity = true;
        state.Clickable = false;
    }
    return change;
}

} // namespace tikloom
