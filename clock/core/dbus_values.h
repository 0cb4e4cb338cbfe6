#pragma once
// Values as D-Bus puts them on the wire: each aligned to its size from the
// start of the message, little-endian when we write them, either way when
// a peer did. Written and read value by value in the order of a signature;
// every read is checked against the bytes there are, so bytes from a peer
// never lead past them.

#include <QByteArray>
#include <QtGlobal>

namespace tikloom {

// `length` rounded up to a multiple of `alignment`.
constexpr qsizetype AlignedTo(qsizetype length, int alignment) {
    return (length + alignment - 1) / alignment * alignment;
}

// Writes a body, little-endian, each value aligned as the protocol asks.
class DBusWriter {
public:
    void Byte(quint8 value);
    void Bool(bool value);
    void Int32(qint32 value);
    void Uint32(quint32 value);
    void String(const QByteArray& value);
    void ObjectPath(const QByteArray& value) { String(value); }
    void Signature(const QByteArray& value);
    void Bytes(const QByteArray& value); // "ay"
    // An array's elements follow BeginArray, aligned to `elementAlignment`;
    // EndArray, given what BeginArray returned, writes its length.
    struct Array {
        qsizetype LengthAt;
        qsizetype FirstElement;
    };
    Array BeginArray(int elementAlignment);
    void EndArray(Array array);
    void BeginStruct();                  // also a dictionary entry
    void Variant(const char* signature); // the value follows
    const QByteArray& Bytes() const { return bytes_; }

private:
    void Align(int alignment);
    void Put32(quint32 value);
    QByteArray bytes_;
};

// Reads values from bytes aligned from their start: a body, or a message's
// header. A read that finds no such value fails, and every read after it.
class DBusReader {
public:
    DBusReader(const QByteArray& bytes, bool bigEndian, qsizetype from = 0);

    bool Byte(quint8& value);
    bool Bool(bool& value);
    bool Int32(qint32& value);
    bool Uint32(quint32& value);
    bool String(QByteArray& value);
    bool ObjectPath(QByteArray& value) { return String(value); }
    bool Signature(QByteArray& value);
    // The array's elements lie before `end`: read them while More(end).
    bool BeginArray(int elementAlignment, qsizetype& end);
    bool More(qsizetype end) const { return ok_ && position_ < end; }
    bool BeginStruct();
    // A variant's signature, then its value: read it, or Skip it.
    bool Variant(QByteArray& signature);
    // One whole value of `signature` (a single complete type), unread.
    bool Skip(const QByteArray& signature);
    // True when the bytes from here to the end are values of `signature`,
    // one after the other, and nothing more; reads them.
    bool Holds(const QByteArray& signature);
    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && position_ == bytes_.size(); }
    qsizetype Position() const { return position_; }

private:
    bool Align(int alignment);
    bool Get32(quint32& value);
    bool Fail();
    bool Advance(qsizetype size, int alignment);
    bool SkipType(const char*& type, const char* end, int depth);
    QByteArray bytes_;
    bool bigEndian_;
    qsizetype position_;
    bool ok_ = true;
};

// The alignment of values of a type by its first signature character.
int DBusAlignment(char type);

} // namespace tikloom
