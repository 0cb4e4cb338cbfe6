// Windows draws no frame round a popup and never reparents it.

#include "clock/platform/window/window_frame.h"

namespace tikloom {

bool WindowFramed(QWindow*) {
    return false;
}

} // namespace tikloom
