#pragma once
// What the clock's StatusNotifier objects say of themselves when asked
// (org.freedesktop.DBus.Introspectable): their interfaces, methods, signals
// and properties, for trays that build their proxies from it.

#include <QByteArray>

namespace tikloom {

// The description of the object at `path`: the item, its menu, or the root
// above them.
QByteArray StatusNotifierIntrospection(const QByteArray& path);

} // namespace tikloom
