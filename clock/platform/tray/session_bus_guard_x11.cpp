#include "clock/platform/tray/session_bus_guard.h"

#include "clock/platform/tray/bus_connection.h"

#include <QByteArray>

namespace tikloom {

namespace {

// An address of no transport: every D-Bus library refuses it at once.
const char kNoSessionBus[] = "disabled:";

} // namespace

void HideSilentSessionBus() {
    if (ProbeSessionBus() == SessionBusAnswer::Silent)
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
}

} // namespace tikloom
