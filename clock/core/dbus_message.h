#pragma once
// D-Bus messages as bytes on the wire and back: the little the clock's tray
// icon speaks on the session bus (its own calls, the replies and signals it
// sends, the calls a tray makes of it), and the messages in the bytes of a
// connection as they arrive.

#include "clock/core/dbus_values.h"

namespace tikloom {

enum class DBusType : quint8 {
    Invalid = 0,
    MethodCall = 1,
    MethodReturn = 2,
    Error = 3,
    Signal = 4
};
constexpr quint8 kNoReplyExpected = 0x1;
constexpr quint8 kNoAutoStart = 0x2;
// Larger messages are not taken in: a tray icon's never come near.
constexpr qsizetype kLongestDBusMessage = 4 * 1024 * 1024;

struct DBusMessage {
    DBusType Type = DBusType::Invalid;
    quint8 Flags = 0;
    quint32 Serial = 0;
    quint32 ReplySerial = 0;
    QByteArray Path;
    QByteArray Interface;
    QByteArray Member;
    QByteArray ErrorName;
    QByteArray Destination;
    QByteArray Sender;
    QByteArray Signature; // of the body
    QByteArray Body;
    bool BigEndian = false; // the byte order its sender wrote it in
};

// A method call, and a signal, with their body.
DBusMessage DBusMethodCall(const QByteArray& destination, const QByteArray& path,
                           const QByteArray& interface, const QByteArray& member,
                           const QByteArray& signature = {}, const QByteArray& body = {});
DBusMessage DBusSignal(const QByteArray& path, const QByteArray& interface,
                       const QByteArray& member, const QByteArray& signature = {},
                       const QByteArray& body = {});

// The message as bytes, little-endian, with its serial, appended to `out`.
void AppendDBusMessage(const DBusMessage& message, QByteArray& out);
QByteArray EncodeDBusMessage(const DBusMessage& message);

// Whole messages out of the bytes of a connection, as they arrive.
class DBusStream {
public:
    // False once the bytes can no longer be messages: the connection is
    // then of no more use.
    bool Take(const char* bytes, qsizetype size);
    // The next whole message, when one has arrived.
    bool Next(DBusMessage& message);
    bool Broken() const { return broken_; }

private:
    QByteArray pending_;
    qsizetype start_ = 0;
    bool broken_ = false;
};

// `bytes` holding one whole message, from its first byte; false when they
// are not one.
bool DecodeDBusMessage(const QByteArray& bytes, DBusMessage& message);

// The length of the message that starts `bytes` (16 bytes at least): 0 when
// they do not start one, or one longer than kLongestDBusMessage.
qsizetype DBusMessageLength(const char* bytes);

} // namespace tikloom
