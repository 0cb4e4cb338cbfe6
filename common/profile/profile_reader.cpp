// The reading half of the profile module: strings and the two integer rules.

#include "common/profile/profile_file.h"

#include "common/profile/profile_integers.h"
#include "common/profile/profile_lookup.h"
#include "common/profile/profile_snapshot.h"
#include "common/profile/text_decoding.h"

namespace tikloom {

namespace {

// These are the code pages DecodeValue passes to DecodeProfileText when the caller asks for the
// file's own encoding.
constexpr int kUtf8CodePage = 65001;
constexpr int kWindows1252CodePage = 1252;

// Loads the file through the snapshot cache and looks the key up using the snapshot's section
// index. When encoding is asked for, it receives the snapshot's encoding even if the key is
// absent. An empty or unreadable file gives nullopt at once.
std::optional<QByteArray> FindValue(const QString& file, const QString& section, const QString& key,
                                    ProfileEncoding* encoding = nullptr) {
    const ProfileSnapshot snapshot = LoadProfileSnapshot(file);
    if (encoding != nullptr) {
        *encoding = snapshot.encoding;
    }
    if (snapshot.bytes.isEmpty()) {
        return std::nullopt;
    }
    return FindProfileValue(snapshot.bytes, snapshot.sections, section, key, snapshot.encoding);
}

// A value ends at a NUL byte, as it would for any caller taking C strings.
QByteArray CutAtNul(const QByteArray& value) {
    const qsizetype nul = value.indexOf('\0');
    return nul < 0 ? value : value.left(nul);
}

// At most capacity - 1 UTF-16 units, never half of a surrogate pair.
QString CutToCapacity(const QString& text, int capacity) {
    // A capacity of 0 or less allows nothing, so even def comes back empty. With capacity 4 and
    // "ab😀" (four units), the limit of 3 would end on the high surrogate, so the cut steps back to
    // 2 and gives "ab".
    const qsizetype limit = capacity > 0 ? capacity - 1 : 0;
    if (text.size() <= limit) {
        return text;
    }
    qsizetype cut = limit;
    if (cut > 0 && text[cut - 1].isHighSurrogate()) {
        --cut;
    }
    return text.left(cut);
}

// Code page 0 follows the file, using UTF-8 or Windows-1252 as the snapshot found it; any other
// code page is used as given. The NUL cut happens first, so decoding never sees bytes past it.
QString DecodeValue(const QByteArray& value, int codePage, ProfileEncoding encoding) {
    if (codePage == kAutoCodePage) {
        codePage = encoding == ProfileEncoding::Utf8 ? kUtf8CodePage : kWindows1252CodePage;
    }
    return DecodeProfileText(CutAtNul(value), codePage);
}

} // namespace

QString ReadProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& def, int capacity, int codePage) {
    ProfileEncoding encoding = ProfileEncoding::Utf8;
    const std::optional<QByteArray> value = FindValue(file, section, key, &encoding);
    if (!value) {
        return CutToCapacity(def, capacity);
    }
    return CutToCapacity(DecodeValue(*value, codePage, encoding), capacity);
}

bool ProfileKeyExists(const QString& file, const QString& section, const QString& key) {
    return FindValue(file, section, key).has_value();
}

uint32_t ReadProfileIntClock(const QString& file, const QString& section, const QString& key,
                             uint32_t def) {
    // Digits are ASCII in every encoding, so the bytes are parsed as Latin-1.
    const std::optional<QByteArray> value = FindValue(file, section, key);
    // A present key whose value is empty, or starts with NUL, falls back to def like an absent
    // key. A value of only non-digits, such as "x", does not fall back and parses to 0.
    const QByteArray text = value ? CutAtNul(*value) : QByteArray();
    if (text.isEmpty()) {
        return def;
    }
    return ParseClockInteger(QString::fromLatin1(text));
}

int ReadProfileIntCustomizer(const QString& file, const QString& section, const QString& key,
                             int def) {
    const std::optional<QByteArray> value = FindValue(file, section, key);
    if (!value) {
        return def;
    }
    // Unlike the clock rule, an empty value reaches the parser, which finds no digits and returns
    // nullopt, so def is returned again.
    return ParseCustomizerInteger(QString::fromLatin1(CutAtNul(*value))).value_or(def);
}

} // namespace tikloom
