// A click-through window on Windows hands every click to the window beneath.

#include "clock/platform/window/clicks_beneath.h"

namespace tikloom {

bool ClicksReachWindowsBeneath() {
    return true;
}

} // namespace tikloom
