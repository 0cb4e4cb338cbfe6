/*
 * Writes and reads D-Bus values and checks the signatures that describe them. DBusWriter appends
 * each value little-endian to its own byte array, padding with zero bytes up to the value's
 * alignment. For an array it writes a zero length first and fills in the real length at EndArray.
 * DBusReader walks a byte array from a position in either byte order, checking every length,
 * padding byte and terminator against the bytes there are. TypeEnd and EntryEnd find where one
 * complete type in a signature ends, with a nesting limit. Skip and Holds use them to validate a
 * signature before SkipType steps over its values without keeping them.
 */
#include "clock/core/dbus_values.h"

#include <QtEndian>
#include <cstring>

namespace tikloom {

namespace {

// An array whose length word is above this fails BeginArray before its length is checked against
// the bytes.
constexpr quint32 kLongestArray = 64 * 1024 * 1024;
// Holds fails on a signature longer than this; a read signature cannot be longer anyway, since its
// length is one byte.
constexpr int kLongestSignature = 255;
// Arrays, structures and variants within one another, as the protocol
// allows them.
constexpr int kDeepestNesting = 64;

// Types of one character: numbers, texts, variants.
const char kFixedOrTextTypes[] = "ybnqiuxtdsogvh";
// The same list as above without 'v': a variant cannot be a dictionary key.
const char kBasicTypes[] = "ybnqiuxtdsogh"; // what a dictionary's keys may be

// The '\0' test is needed because strchr finds the list's own terminator, so a NUL would otherwise
// match every list.
bool IsOneOf(char type, const char* types) {
    return type != '\0' && std::strchr(types, type) != nullptr;
}

// Declared ahead because EntryEnd and TypeEnd call each other.
const char* TypeEnd(const char* type, const char* end, int depth);

// The end of a dictionary entry's type ("{" a basic key, one value "}"), or
// nullptr.
const char* EntryEnd(const char* entry, const char* end, int depth) {
    // `entry` points at '{'. For "{sv}" the key 's' is basic, TypeEnd at 'v' returns the '}', and
    // the result is just past it. For "{svi}" the value's end is at 'i', not '}', so the result is
    // nullptr.
    const char* key = entry + 1;
    if (key >= end || !IsOneOf(*key, kBasicTypes))
        return nullptr;
    const char* value = TypeEnd(key + 1, end, depth + 1);
    return value != nullptr && value < end && *value == '}' ? value + 1 : nullptr;
}

// The end of the single complete type that starts at `type`, or nullptr.
const char* TypeEnd(const char* type, const char* end, int depth) {
    // Each array, structure or entry adds to depth, so more than kDeepestNesting of them nested
    // returns nullptr.
    if (type >= end || depth > kDeepestNesting)
        return nullptr;
    if (IsOneOf(*type, kFixedOrTextTypes))
        return type + 1;
    switch (*type) {
    case 'a':
        // A '{' forms an entry only right after 'a'; a bare '{' reaches the default case and is
        // rejected.
        if (type + 1 < end && type[1] == '{')
            return EntryEnd(type + 1, end, depth + 1);
        return TypeEnd(type + 1, end, depth + 1);
    case '(': {
        const char* member = type + 1;
        if (member < end && *member == ')')
            return nullptr; // no empty structures
        // Members are taken one type at a time until ')'. For "(is)" this steps 'i' → 's' → ')'.
        // For "(is" it runs off the end, which yields nullptr.
        while (member != nullptr && member < end && *member != ')')
            member = TypeEnd(member, end, depth + 1);
        return member != nullptr && member < end ? member + 1 : nullptr;
    }
    default:
        return nullptr;
    }
}

// The first type must use up the whole signature, so "ii" is refused: its first type ends at the
// second 'i'.
bool IsOneCompleteType(const QByteArray& signature) {
    const char* end = signature.constData() + signature.size();
    return TypeEnd(signature.constData(), end, 0) == end;
}

} // namespace

// An array aligns to 4 for its length word and a structure or entry to 8; 'v', 'g' and 'y' fall
// through to 1.
int DBusAlignment(char type) {
    if (IsOneOf(type, "nq"))
        return 2;
    if (IsOneOf(type, "biuhsoa"))
        return 4;
    return IsOneOf(type, "xtd({") ? 8 : 1;
}

// --- Writing -------------------------------------------------------------

void DBusWriter::Align(int alignment) {
    // From a size of 5 at alignment 4, AlignedTo gives 8, so three zero bytes are appended.
    bytes_.append(AlignedTo(bytes_.size(), alignment) - bytes_.size(), '\0');
}

void DBusWriter::Put32(quint32 value) {
    Align(4);
    char little[4];
    qToLittleEndian(value, little);
    bytes_.append(little, 4);
}

void DBusWriter::Byte(quint8 value) {
    bytes_.append(char(value));
}

void DBusWriter::Bool(bool value) {
    Put32(value ? 1 : 0);
}

void DBusWriter::Int32(qint32 value) {
    Put32(quint32(value));
}

void DBusWriter::Uint32(quint32 value) {
    Put32(value);
}

void DBusWriter::String(const QByteArray& value) {
    // The length counts the text only; the terminating NUL is written but not counted.
    Put32(quint32(value.size()));
    bytes_.append(value);
    bytes_.append('\0');
}

void DBusWriter::Signature(const QByteArray& value) {
    // A one-byte length with no padding before it, as 'g' aligns to 1.
    Byte(quint8(value.size()));
    bytes_.append(value);
    bytes_.append('\0');
}

void DBusWriter::Bytes(const QByteArray& value) {
    Put32(quint32(value.size()));
    bytes_.append(value);
}

DBusWriter::Array DBusWriter::BeginArray(int elementAlignment) {
    // Put32 may pad before the placeholder, so its offset is taken afterwards. From a size of 5
    // the length goes at 8 to 11, and element alignment 8 pads to 16, returning {8, 16}.
    Put32(0);
    const qsizetype lengthAt = bytes_.size() - 4;
    Align(elementAlignment); // even with no elements
    return {lengthAt, bytes_.size()};
}

// The length counts from the first element, not the padding before it.
void DBusWriter::EndArray(Array array) {
    // Continuing the example, after two 8-byte elements the size is 32, and 16 is written at
    // offset 8.
    qToLittleEndian(quint32(bytes_.size() - array.FirstElement), bytes_.data() + array.LengthAt);
}

void DBusWriter::BeginStruct() {
    Align(8);
}

void DBusWriter::Variant(const char* signature) {
    Signature(QByteArray(signature));
}

// --- Reading -------------------------------------------------------------

DBusReader::DBusReader(const QByteArray& bytes, bool bigEndian, qsizetype from)
    : bytes_(bytes), bigEndian_(bigEndian), position_(from) {}

// Returns false, so callers can write `return Fail();` or `x || Fail()` and still leave ok_ false.
bool DBusReader::Fail() {
    ok_ = false;
    return false;
}

bool DBusReader::Align(int alignment) {
    // Alignment counts from the first byte of bytes_, not from `from`.
    const qsizetype to = AlignedTo(position_, alignment);
    if (!ok_ || to > bytes_.size())
        return Fail();
    for (; position_ < to; ++position_)
        if (bytes_.at(position_) != '\0')
            return Fail(); // padding is zero
    return true;
}

bool DBusReader::Get32(quint32& value) {
    if (!Align(4) || bytes_.size() - position_ < 4)
        return Fail();
    const char* at = bytes_.constData() + position_;
    // A peer may write either byte order; bigEndian_ comes from the caller.
    value = bigEndian_ ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
    position_ += 4;
    return true;
}

bool DBusReader::Byte(quint8& value) {
    if (!ok_ || position_ >= bytes_.size())
        return Fail();
    value = quint8(bytes_.at(position_++));
    return true;
}

bool DBusReader::Bool(bool& value) {
    quint32 word = 0;
    // Only 0 and 1 are booleans; 2 fails.
    if (!Get32(word) || word > 1)
        return Fail();
    value = word == 1;
    return true;
}

bool DBusReader::Int32(qint32& value) {
    quint32 word = 0;
    if (!Get32(word))
        return false;
    value = qint32(word);
    return true;
}

bool DBusReader::Uint32(quint32& value) {
    return Get32(value);
}

bool DBusReader::String(QByteArray& value) {
    quint32 length = 0;
    // The length must be below the remaining bytes to leave room for the NUL. With 3 bytes left, a
    // length of 3 fails, since text[3] would lie past them.
    if (!Get32(length) || length >= quint32(bytes_.size() - position_))
        return Fail();
    const char* text = bytes_.constData() + position_;
    // The text must end in NUL and hold none before it; the position then moves past the NUL.
    if (text[length] != '\0' || std::memchr(text, '\0', length) != nullptr)
        return Fail();
    value = QByteArray(text, qsizetype(length));
    position_ += qsizetype(length) + 1;
    return true;
}

bool DBusReader::Signature(QByteArray& value) {
    quint8 length = 0;
    if (!Byte(length) || qsizetype(length) >= bytes_.size() - position_)
        return Fail();
    const char* text = bytes_.constData() + position_;
    if (text[length] != '\0' || std::memchr(text, '\0', length) != nullptr)
        return Fail();
    value = QByteArray(text, length);
    position_ += qsizetype(length) + 1;
    return true;
}

bool DBusReader::BeginArray(int elementAlignment, qsizetype& end) {
    quint32 length = 0;
    // The length excludes the padding before the first element, so padding comes before the check
    // that the elements fit in the remaining bytes.
    if (!Get32(length) || length > kLongestArray || !Align(elementAlignment) ||
        qsizetype(length) > bytes_.size() - position_)
        return Fail();
    end = position_ + qsizetype(length);
    return true;
}

bool DBusReader::BeginStruct() {
    return Align(8);
}

bool DBusReader::Variant(QByteArray& signature) {
    // A signature that is not one complete type, such as "ii", fails the reader as well as this
    // call.
    return Signature(signature) && (IsOneCompleteType(signature) || Fail());
}

bool DBusReader::Skip(const QByteArray& signature) {
    const char* type = signature.constData();
    const char* end = type + signature.size();
    // Validated first, so SkipType can trust the brackets it meets.
    if (!IsOneCompleteType(signature))
        return Fail();
    return SkipType(type, end, 0);
}

bool DBusReader::Advance(qsizetype size, int alignment) {
    // Fixed-size values are stepped over unread, after their padding is checked.
    if (!Align(alignment) || bytes_.size() - position_ < size)
        return Fail();
    position_ += size;
    return true;
}

bool DBusReader::Holds(const QByteArray& signature) {
    const char* type = signature.constData();
    const char* end = type + signature.size();
    if (signature.size() > kLongestSignature)
        return Fail();
    // SkipType moves `type` past each complete type. For "su" it skips a string, then a uint32,
    // and then the bytes must be used up.
    while (ok_ && type < end) {
        const char* typeEnd = TypeEnd(type, end, 0);
        if (typeEnd == nullptr || !SkipType(type, typeEnd, 0))
            return Fail();
    }
    return AtEnd() || Fail();
}

// Skips the value of the single complete type at `type` and moves `type`
// past it; the type was checked to be whole before.
bool DBusReader::SkipType(const char*& type, const char* end, int depth) {
    // The signature inside a variant is checked from depth 0, so only the depth carried through
    // here limits variants nested in variants.
    if (depth > kDeepestNesting)
        return Fail();
    QByteArray text;
    switch (*type++) {
    case 'y':
        return Advance(1, 1);
    case 'b': {
        bool flag = false;
        // Read rather than stepped over, so that a word other than 0 or 1 fails.
        return Bool(flag);
    }
    case 'n':
    case 'q':
        return Advance(2, 2);
    case 'i':
    case 'u':
    case 'h':
        return Advance(4, 4);
    case 'x':
    case 't':
    case 'd':
        return Advance(8, 8);
    case 's':
    case 'o':
        // Read whole to check its length and terminator; the text is dropped.
        return String(text);
    case 'g':
        return Signature(text);
    case 'v': {
        if (!Variant(text))
            return false;
        const char* inner = text.constData();
        // The variant's own signature is walked with a separate pointer; `type` has already moved
        // past 'v'.
        return SkipType(inner, inner + text.size(), depth + 1);
    }
    case 'a': {
        const char* element = type;
        // The element's alignment comes from its first character, and each element is skipped from
        // the same start. A zero length skips the loop.
        const char* elementEnd =
            *element == '{' ? EntryEnd(element, end, depth + 1) : TypeEnd(element, end, depth + 1);
        qsizetype arrayEnd = 0;
        if (elementEnd == nullptr || !BeginArray(DBusAlignment(*element), arrayEnd))
            return Fail();
        while (More(arrayEnd)) {
            const char* each = element;
            if (!SkipType(each, elementEnd, depth + 1))
                return false;
        }
        type = elementEnd;
        // An element that runs past the declared length leaves position_ beyond arrayEnd, and that
        // fails.
        return position_ == arrayEnd || Fail();
    }
    case '(':
    case '{':
        // Structures and entries both align to 8; members are skipped until the closing bracket.
        if (!Align(8))
            return false;
        while (type < end && *type != ')' && *type != '}')
            if (!SkipType(type, end, depth + 1))
                return false;
        ++type; // past the closing bracket
        return true;
    default:
        return Fail();
    }
}

} // namespace tikloom
