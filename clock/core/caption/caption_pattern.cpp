/*
 * Turns a date or time format in Qt's notation into a CaptionPattern in one left-to-right pass.
 * Quoted parts and characters that are not ASCII letters become literals, and each run of one
 * ASCII letter becomes one piece, chosen by the letter and the run's length. Before the pass,
 * ShowsDayPeriod scans the whole format, because the day period usually follows the hour. Literals
 * go through AppendLiteral, which merges neighbours and drops empty text. TrimEnds then strips the
 * blanks left at either end. AppendPattern joins compiled patterns under the same merging rule.
 */
#include "clock/core/caption/caption_pattern.h"

namespace tikloom {

namespace {

constexpr QChar kQuote = QLatin1Char('\'');

// A run of one letter gets no padding and a run of two or more pads to two digits: "d" gives 7,
// "dd" gives 07.
CaptionPiece Number(CaptionField field, qsizetype run) {
    return CaptionPiece{field, static_cast<uint8_t>(run >= 2 ? 2 : 0), {}};
}

// Quote characters toggle the quoted state, so a quoted letter does not count: "h:mm AP" gives
// true, "h 'a' mm" gives false.
bool ShowsDayPeriod(const QString& format) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == kQuote) {
            quoted = !quoted;
        } else if (!quoted &&
                   (c == QLatin1Char('A') || c == QLatin1Char('a') || c == QLatin1Char('B'))) {
            return true;
        }
    }
    return false;
}

// The text of a quoted part starting at format[i] == '\''; i ends on the
// closing quote. "''" is one quote, inside quotes or out.
QString QuotedText(const QString& format, qsizetype& i) {
    QString text;
    // The loop starts past the opening quote. An unclosed quote takes the rest of the format and
    // leaves i at format.size(), which also ends the caller's loop. Example: "'o''clock'" gives
    // "o'clock".
    for (++i; i < format.size(); ++i) {
        if (format.at(i) != kQuote) {
            text += format.at(i);
        } else if (i + 1 < format.size() && format.at(i + 1) == kQuote) {
            text += kQuote;
            ++i;
        } else {
            break;
        }
    }
    return text;
}

// The piece for a run of one pattern letter; Literal with empty text for
// letters that print nothing here (the zone, milliseconds).
CaptionPiece PieceForRun(QChar letter, qsizetype run, bool twelveHour) {
    // d and M go by run length: 1 or 2 give a number, 3 a short name, 4 or more a long name.
    // Months take the in-date names.
    switch (letter.unicode()) {
    case 'd':
        if (run >= 4) {
            return {CaptionField::DayNameLong, 0, {}};
        }
        return run == 3 ? CaptionPiece{CaptionField::DayNameShort, 0, {}}
                        : Number(CaptionField::DayOfMonth, run);
    case 'M':
        if (run >= 4) {
            return {CaptionField::MonthNameLongInDate, 0, {}};
        }
        return run == 3 ? CaptionPiece{CaptionField::MonthNameShortInDate, 0, {}}
                        : Number(CaptionField::Month, run);
    // Only "yy" gives the year in its century, padded to two digits; any other run, "y", "yyy" or
    // "yyyy", gives the full year.
    case 'y':
        return run == 2 ? CaptionPiece{CaptionField::YearInCentury, 2, {}}
                        : CaptionPiece{CaptionField::Year, 0, {}};
    // Lowercase "h" follows twelveHour, which is decided for the whole format. Uppercase "H" is
    // always 24-hour.
    case 'h':
        return Number(twelveHour ? CaptionField::Hour12 : CaptionField::Hour24, run);
    case 'H':
        return Number(CaptionField::Hour24, run);
    case 'm':
        return Number(CaptionField::Minute, run);
    case 's':
        return Number(CaptionField::Second, run);
    case 'A':
    case 'a':
    case 'B': // a day period in the locale's words ("上午"); Qt's own time
              // formats use it as the day-period mark
        return {CaptionField::DayPeriod, 0, {}};
    // A default piece is a Literal with empty text, which the caller's AppendLiteral drops.
    case 't':
    case 'z':
        return {};
    default:
        // Any other ASCII letter stays as written, run length kept: "xx" becomes the literal "xx".
        return {CaptionField::Literal, 0, QString(run, letter)};
    }
}

// Blanks left at either end once the zone is dropped ("h:mm:ss AP t").
void TrimEnds(CaptionPattern& pattern) {
    // Only literals are trimmed. A literal that empties is removed and the next piece inward is
    // checked. Example: "h:mm:ss AP t" leaves " " after the day period; it is chopped to nothing
    // and popped, and the loop stops at the DayPeriod piece.
    while (!pattern.empty() && pattern.back().field == CaptionField::Literal) {
        QString& text = pattern.back().text;
        while (!text.isEmpty() && text.back().isSpace()) {
            text.chop(1);
        }
        if (!text.isEmpty()) {
            break;
        }
        pattern.pop_back();
    }
    while (!pattern.empty() && pattern.front().field == CaptionField::Literal) {
        QString& text = pattern.front().text;
        while (!text.isEmpty() && text.front().isSpace()) {
            text.remove(0, 1);
        }
        if (!text.isEmpty()) {
            break;
        }
        pattern.erase(pattern.begin());
    }
}

} // namespace

void AppendLiteral(CaptionPattern& pattern, const QString& text) {
    // Empty text adds nothing, so the empty literals PieceForRun gives for "t" and "z" leave no
    // piece behind.
    if (text.isEmpty()) {
        return;
    }
    if (!pattern.empty() && pattern.back().field == CaptionField::Literal) {
        pattern.back().text += text;
    } else {
        pattern.push_back({CaptionField::Literal, 0, text});
    }
}

void AppendPattern(CaptionPattern& pattern, const CaptionPattern& more) {
    for (const CaptionPiece& piece : more) {
        // Literals from more go through AppendLiteral, so one at the start of more merges with a
        // literal that ends pattern.
        if (piece.field == CaptionField::Literal) {
            AppendLiteral(pattern, piece.text);
        } else {
            pattern.push_back(piece);
        }
    }
}

CaptionPattern CompileQtPattern(const QString& format) {
    const bool twelveHour = ShowsDayPeriod(format);
    CaptionPattern pattern;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == kQuote) {
            AppendLiteral(pattern, QuotedText(format, i));
            continue;
        }
        // Example: "H時mm分" gives Hour24, the literal "時", Minute padded to two, and the literal
        // "分". 時 is a letter but above 0x7F, so it stays as text.
        if (!c.isLetter() || c.unicode() > 0x7F) {
            AppendLiteral(pattern, QString(c));
            continue;
        }
        qsizetype run = 1;
        // A run here is not repeated letters: "A" or "a" takes at most one following "p" or "P",
        // so "AP" becomes one day-period piece.
        if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // "AP", "ap", "A" or "a": one day period.
            if (i + 1 < format.size() && format.at(i + 1).toLower() == QLatin1Char('p')) {
                run = 2;
            }
        } else {
            while (i + run < format.size() && format.at(i + run) == c) {
                ++run;
            }
        }
        const CaptionPiece piece = PieceForRun(c, run, twelveHour);
        if (piece.field == CaptionField::Literal) {
            AppendLiteral(pattern, piece.text);
        } else {
            pattern.push_back(piece);
        }
        // Skips the rest of the run; the loop's ++i then moves to the next character.
        i += run - 1;
    }
    TrimEnds(pattern);
    return pattern;
}

} // namespace tikloom
