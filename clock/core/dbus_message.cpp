/*
 * Builds, encodes and decodes D-Bus messages and splits a connection's bytes into them. DBusSignal
 * and DBusMethodCall fill a DBusMessage. AppendDBusMessage writes it little-endian: the fixed
 * header, the header-field array, padding to 8, then the body. DBusMessageLength reads the two
 * lengths in the fixed header to get a message's total size. DecodeDBusMessage checks and parses
 * one whole message in either byte order. DBusStream buffers received bytes, hands out messages
 * one at a time, and stops for good at the first one it cannot read.
 */
#include "clock/core/dbus_message.h"

#include <QtEndian>

namespace tikloom {

namespace {

constexpr char kLittleEndian = 'l';
constexpr char kBigEndian = 'B';
constexpr quint8 kProtocolVersion = 1;
// Four single bytes, then the body length, the serial and the field array's length as three 32-bit
// words.
constexpr qsizetype kFixedHeader = 16;

enum HeaderField : quint8 {
    kPath = 1,
    kInterface = 2,
    kMember = 3,
    kErrorName = 4,
    kReplySerial = 5,
    kDestination = 6,
    kSender = 7,
    kSignature = 8,
};

// An empty value writes no field at all, so members left empty in DBusMessage are left out of the
// header. Type "g" is written as a signature, any other type as a string.
void PutField(DBusWriter& header, quint8 code, const char* type, const QByteArray& value) {
    if (value.isEmpty())
        return;
    header.BeginStruct();
    header.Byte(code);
    header.Variant(type);
    if (type[0] == 'g')
        header.Signature(value);
    else
        header.String(value);
}

} // namespace

DBusMessage DBusMethodCall(const QByteArray& destination, const QByteArray& path,
                           const QByteArray& interface, const QByteArray& member,
                           const QByteArray& signature, const QByteArray& body) {
    // A method call is a signal with another type and a destination.
    DBusMessage call = DBusSignal(path, interface, member, signature, body);
    call.Type = DBusType::MethodCall;
    call.Destination = destination;
    return call;
}

DBusMessage DBusSignal(const QByteArray& path, const QByteArray& interface,
                       const QByteArray& member, const QByteArray& signature,
                       const QByteArray& body) {
    DBusMessage signal;
    signal.Type = DBusType::Signal;
    signal.Path = path;
    signal.Interface = interface;
    signal.Member = member;
    signal.Signature = signature;
    signal.Body = body;
    return signal;
}

// Messages follow one another with no padding between them: alignment
// counts from each message's own start.
void AppendDBusMessage(const DBusMessage& message, QByteArray& out) {
    DBusWriter header;
    header.Byte(kLittleEndian);
    header.Byte(quint8(message.Type));
    header.Byte(message.Flags);
    header.Byte(kProtocolVersion);
    header.Uint32(quint32(message.Body.size()));
    header.Uint32(message.Serial);
    const DBusWriter::Array fields = header.BeginArray(8);
    PutField(header, kPath, "o", message.Path);
    PutField(header, kInterface, "s", message.Interface);
    PutField(header, kMember, "s", message.Member);
    PutField(header, kErrorName, "s", message.ErrorName);
    // A reply serial of 0 means none. The value is a number, so it is written here rather than
    // through PutField, which takes text.
    if (message.ReplySerial != 0) {
        header.BeginStruct();
        header.Byte(kReplySerial);
        header.Variant("u");
        header.Uint32(message.ReplySerial);
    }
    PutField(header, kDestination, "s", message.Destination);
    PutField(header, kSender, "s", message.Sender);
    PutField(header, kSignature, "g", message.Signature);
    header.EndArray(fields);
    header.BeginStruct(); // the body starts aligned to 8
    out += header.Bytes();
    out += message.Body;
}

QByteArray EncodeDBusMessage(const DBusMessage& message) {
    QByteArray bytes;
    AppendDBusMessage(message, bytes);
    return bytes;
}

// bytes must hold at least the 16-byte fixed header. Example: a field array of 100 bytes gives
// 116, aligned to 120, plus a 30-byte body: 150. The sums are 64-bit so large words cannot wrap.
// The result is 0 for an unknown byte-order mark or any size above kLongestDBusMessage.
qsizetype DBusMessageLength(const char* bytes) {
    if (bytes[0] != kLittleEndian && bytes[0] != kBigEndian)
        return 0;
    const bool big = bytes[0] == kBigEndian;
    const auto word = [&](int at) {
        return big ? qFromBigEndian<quint32>(bytes + at) : qFromLittleEndian<quint32>(bytes + at);
    };
    const quint64 body = word(4);
    const quint64 fields = word(12);
    const quint64 length = quint64(AlignedTo(qsizetype(kFixedHeader + fields), 8)) + body;
    if (fields > quint64(kLongestDBusMessage) || body > quint64(kLongestDBusMessage) ||
        length > quint64(kLongestDBusMessage))
        return 0;
    return qsizetype(length);
}

bool DecodeDBusMessage(const QByteArray& bytes, DBusMessage& message) {
    // The length must equal the buffer's size exactly: one whole message and nothing after it.
    if (bytes.size() < kFixedHeader || DBusMessageLength(bytes.constData()) != bytes.size())
        return false;
    message = DBusMessage();
    message.BigEndian = bytes.at(0) == kBigEndian;
    DBusReader header(bytes, message.BigEndian, 1);
    quint8 type = 0;
    quint8 version = 0;
    quint32 bodyLength = 0;
    qsizetype fieldsEnd = 0;
    header.Byte(type);
    header.Byte(message.Flags);
    header.Byte(version);
    header.Uint32(bodyLength);
    header.Uint32(message.Serial);
    header.BeginArray(8, fieldsEnd);
    while (header.More(fieldsEnd)) {
        quint8 code = 0;
        QByteArray signature;
        header.BeginStruct();
        header.Byte(code);
        header.Variant(signature);
        QByteArray* text = nullptr;
        switch (code) {
        case kPath:
            text = &message.Path;
            break;
        case kInterface:
            text = &message.Interface;
            break;
        case kMember:
            text = &message.Member;
            break;
        case kErrorName:
            text = &message.ErrorName;
            break;
        case kDestination:
            text = &message.Destination;
            break;
        case kSender:
            text = &message.Sender;
            break;
        default:
            break;
        }
        // A field is kept only in its expected type. Code 0, or a known code with the wrong type,
        // rejects the message. Codes above kSignature are skipped by their variant signature, so
        // unknown fields do not stop decoding.
        if (text != nullptr && (signature == "s" || signature == "o"))
            header.String(*text);
        else if (code == kSignature && signature == "g")
            header.Signature(message.Signature);
        else if (code == kReplySerial && signature == "u")
            header.Uint32(message.ReplySerial);
        else if (code <= kSignature)
            return false; // no field, or a known one of the wrong type
        else
            header.Skip(signature);
    }
    // The field array must end exactly at fieldsEnd. The version must match, the serial must be
    // nonzero, and the type must lie in the range from MethodCall to Signal.
    if (!header.Ok() || header.Position() != fieldsEnd || version != kProtocolVersion ||
        message.Serial == 0 || type < quint8(DBusType::MethodCall) ||
        type > quint8(DBusType::Signal))
        return false;
    message.Type = DBusType(type);
    // The body is the last bodyLength bytes. What lies between the fields' end and the body is
    // padding and must be zero.
    const qsizetype bodyStart = bytes.size() - qsizetype(bodyLength);
    for (qsizetype i = fieldsEnd; i < bodyStart; ++i)
        if (bytes.at(i) != '\0')
            return false;
    message.Body = bytes.mid(bodyStart);
    // Each type must carry its required fields: a path and member for calls, a reply serial for
    // returns, that plus an error name for errors, and path, interface and member for signals.
    switch (message.Type) {
    case DBusType::MethodCall:
        return !message.Path.isEmpty() && !message.Member.isEmpty();
    case DBusType::MethodReturn:
        return message.ReplySerial != 0;
    case DBusType::Error:
        return message.ReplySerial != 0 && !message.ErrorName.isEmpty();
    case DBusType::Signal:
        return !message.Path.isEmpty() && !message.Interface.isEmpty() && !message.Member.isEmpty();
    default:
        return false;
    }
}

// --- A connection's bytes ----------------------------------------------------

bool DBusStream::Take(const char* bytes, qsizetype size) {
    // A broken stream refuses more bytes. Bytes already handed out are dropped only here, so Next
    // just moves start_.
    if (broken_)
        return false;
    pending_.remove(0, start_); // what was taken, so the bytes kept stay few
    start_ = 0;
    pending_.append(bytes, size);
    return true;
}

bool DBusStream::Next(DBusMessage& message) {
    // Fewer than 16 bytes waiting is not an error; more are needed.
    if (broken_ || pending_.size() - start_ < kFixedHeader)
        return false;
    const qsizetype length = DBusMessageLength(pending_.constData() + start_);
    // The header cannot be read, so the next message boundary cannot be found. The stream stays
    // broken from then on.
    if (length == 0) {
        broken_ = true;
        return false;
    }
    // The message is incomplete. start_ is unchanged, so a later call after Take tries again.
    if (pending_.size() - start_ < length)
        return false;
    const QByteArray whole = pending_.mid(start_, length);
    // start_ moves past the message before decoding; if decoding fails, the stream breaks anyway.
    start_ += length;
    if (!DecodeDBusMessage(whole, message)) {
        broken_ = true;
        return false;
    }
    return true;
}

} // namespace tikloom
