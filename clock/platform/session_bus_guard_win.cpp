// Windows has no session D-Bus for Qt to wait on.

#include "clock/platform/session_bus_guard.h"

namespace tikloom {

void HideSilentSessionBus() {}

} // namespace tikloom
