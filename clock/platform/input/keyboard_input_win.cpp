// On Windows click-through (WS_EX_TRANSPARENT) concerns the mouse only.

#include "clock/platform/input/keyboard_input.h"

namespace tikloom {

void KeepKeyboardInput(QWindow*) {}

} // namespace tikloom
