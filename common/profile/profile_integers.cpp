/*
 * Parses the text of a profile value into an integer under two rules. ParseClockInteger reads an
 * optional sign and the leading decimal digits, wrapping in 32 bits. ParseCustomizerInteger
 * accepts only a whole signed decimal or prefixed hexadecimal number: AfterHexPrefix picks the
 * base, then ParseHexMagnitude or ParseDecimalMagnitude builds a 64-bit magnitude, and the sign is
 * applied only afterwards.
 */
#include "common/profile/profile_integers.h"

namespace tikloom {

namespace {

// Gives 0..15 for an ASCII hex digit in either case and -1 for any other character, which makes
// ParseHexMagnitude reject the whole text.
int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'a' && u <= 'f') {
        return u - 'a' + 10;
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    return -1;
}

// Only ASCII digits count, so any other Unicode digit ends the clock's digit run and fails the
// customizer's decimal parse.
bool IsDecimalDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Position just after "0x", "0X" or "$" at from, or -1 when none is there.
qsizetype AfterHexPrefix(const QString& text, qsizetype from) {
    // mid clamps at the end of the text, so a single character or nothing after from compares
    // unequal; the case-insensitive compare also accepts "0X".
    if (text.mid(from, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        return from + 2;
    }
    if (from < text.size() && text[from] == QLatin1Char('$')) {
        return from + 1;
    }
    return -1;
}

constexpr int kHexDigitsOf32Bits = 8;

std::optional<int64_t> ParseHexMagnitude(const QString& text, qsizetype from) {
    if (from >= text.size()) {
        return std::nullopt;
    }
    int64_t value = 0;
    int significantDigits = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0) {
            return std::nullopt;
        }
        // Leading zeros are not counted, so "0x000000001" passes with one significant digit. Nine
        // significant digits fail, and eight at most keep the value below 2^32.
        if (value != 0 || digit != 0) {
            ++significantDigits;
        }
        if (significantDigits > kHexDigitsOf32Bits) {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

std::optional<int64_t> ParseDecimalMagnitude(const QString& text, qsizetype from) {
    if (from >= text.size()) {
        return std::nullopt;
    }
    // Clamping at 2^32 keeps value * 10 from overflowing int64_t on long digit runs while leaving
    // the value outside int for either sign. For example, "99999999999" stops growing at
    // 4294967296, which the caller rejects.
    constexpr int64_t kBeyondInt = int64_t{1} << 32;
    int64_t value = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (!IsDecimalDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i].unicode() - '0');
        if (value > kBeyondInt) {
            value = kBeyondInt; // already out of range; keep the number small
        }
    }
    return value;
}

} // namespace

uint32_t ParseClockInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
        value = value * 10u + static_cast<uint32_t>(text[i].unicode() - '0');
    }
    // Unsigned arithmetic wraps, so "-1" gives 0u - 1 = 0xFFFFFFFF and digits beyond 32 bits wrap
    // in the loop. An empty text, a lone sign or a text without digits gives 0.
    return negative ? 0u - value : value;
}

std::optional<int> ParseCustomizerInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The sign comes before the prefix, so "-0x10" is hexadecimal, while "0x-10" fails on a bad
    // digit.
    const qsizetype hexStart = AfterHexPrefix(text, i);
    if (hexStart >= 0) {
        const std::optional<int64_t> magnitude = ParseHexMagnitude(text, hexStart);
        if (!magnitude) {
            return std::nullopt;
        }
        // At most eight digits fit in 32 bits, and the int conversion takes the two's complement:
        // "$FFFFFFFF" gives -1, and "-$1" gives 0u - 1, also -1.
        const auto bits = static_cast<uint32_t>(*magnitude);
        return static_cast<int>(negative ? 0u - bits : bits);
    }
    const std::optional<int64_t> magnitude = ParseDecimalMagnitude(text, i);
    if (!magnitude) {
        return std::nullopt;
    }
    // The range check runs on the signed value, so "-2147483648" is accepted while "2147483648" is
    // not.
    const int64_t value = negative ? -*magnitude : *magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace tikloom
