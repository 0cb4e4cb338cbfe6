// Windows has no layer shell: the clock shows its own window.

#include "clock/platform/window/layer_clock.h"

namespace tikloom {

std::unique_ptr<LayerClock> LayerClock::Open(bool) {
    return nullptr;
}

} // namespace tikloom
