#pragma once
// Where the session bus listens, from the address the session gives
// (DBUS_SESSION_BUS_ADDRESS: "unix:path=/run/user/1000/bus", possibly one of
// several separated by ";") or, without one, the bus in the runtime folder.
// Only Unix sockets are used; a bus on TCP is not looked for.

#include <QByteArray>

namespace tikloom {

struct DBusSocketAddress {
    QByteArray Path;       // empty: no bus to connect to
    bool Abstract = false; // a name in Linux's abstract socket namespace
};

DBusSocketAddress SessionBusSocket(const QByteArray& busAddress, const QByteArray& runtimeFolder);

} // namespace tikloom
