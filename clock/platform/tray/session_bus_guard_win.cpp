// Windows has no session D-Bus for Qt to wait on.

#include "clock/platform/tray/session_bus_guard.h"

namespace tikloom {

void HideSilentSessionBus() {}

} // namespace tikloom
