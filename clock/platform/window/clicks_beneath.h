#pragma once
// Whether a click on a click-through window reaches the window beneath it.
// Under XWayland it does not: the compositor hands every press on the
// clock's square to the X server, which has no window of the desktop's
// beneath it to give the press to.

namespace tikloom {

bool ClicksReachWindowsBeneath();

} // namespace tikloom
