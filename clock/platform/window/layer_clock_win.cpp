// Windows has no layer shell: the clocks show their own windows.

#include "clock/platform/window/layer_clock.h"

namespace tikloom {

std::unique_ptr<LayerShell> LayerShell::Open(bool) {
    return nullptr;
}

} // namespace tikloom
