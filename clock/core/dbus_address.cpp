/*
 * Finds the session bus's Unix socket from a D-Bus address string. SessionBusSocket walks the
 * ";"-separated addresses in order, looks only at those using the "unix:" transport, and returns
 * the first key=value pair that names a socket, after Unescape has decoded its %xx escapes. With
 * no address at all it falls back to "bus" in the runtime folder.
 */
#include "clock/core/dbus_address.h"

#include <QList>

namespace tikloom {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Values are written with %xx for any byte but the few that may stand as
// they are; a bad escape spoils the whole value.
bool Unescape(const QByteArray& value, QByteArray& plain) {
    plain.clear();
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != '%') {
            plain += value.at(i);
            continue;
        }
        // The first digit is read only when both digits exist, and the second only when the first
        // is valid.
        const int high = i + 2 < value.size() ? HexDigit(value.at(i + 1)) : -1;
        const int low = high >= 0 ? HexDigit(value.at(i + 2)) : -1;
        if (low < 0)
            return false;
        plain += char(high * 16 + low);
        i += 2;
    }
    return true;
}

} // namespace

DBusSocketAddress SessionBusSocket(const QByteArray& busAddress, const QByteArray& runtimeFolder) {
    // Built once, because both an empty address and "runtime=yes" lead to it. With no runtime
    // folder it stays empty.
    const QByteArray runtimeBus = runtimeFolder.isEmpty() ? QByteArray() : runtimeFolder + "/bus";
    if (busAddress.isEmpty())
        return {runtimeBus, false};
    for (const QByteArray& address : busAddress.split(';')) {
        if (!address.startsWith("unix:"))
            continue;
        // mid(5) drops "unix:". A pair without "=", or with an empty or badly escaped value, is
        // skipped. Keys other than path, abstract and runtime are ignored.
        for (const QByteArray& pair : address.mid(5).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            QByteArray value;
            if (equals < 0 || !Unescape(pair.mid(equals + 1), value) || value.isEmpty())
                continue;
            if (key == "path")
                return {value, false};
            if (key == "abstract")
                return {value, true};
            if (key == "runtime" && value == "yes" && !runtimeBus.isEmpty())
                return {runtimeBus, false};
        }
    }
    // No unix address named a socket: an empty Path, meaning no bus.
    return {};
}

} // namespace tikloom
