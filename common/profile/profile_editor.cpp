/*
 * Edits INI-style profile text as raw bytes, keeping every untouched line, comment and line
 * ending. SetProfileValue rewrites a key's value in place or inserts the key into the first
 * matching section. ReplaceProfileSection and RemoveProfileSection locate sections through
 * FindSections and splice around the spans it returns. When a section is missing, AppendSection
 * adds it at the end using the text's own line ending.
 */
#include "common/profile/profile_editor.h"

namespace tikloom {

namespace {

#ifdef Q_OS_WIN
const QByteArray kNativeLineEnding = QByteArrayLiteral("\r\n");
#else
const QByteArray kNativeLineEnding = QByteArrayLiteral("\n");
#endif

// The first line ending found decides: "a\r\nb" gives "\r\n" and "a\nb" gives "\n"; text with no
// newline takes the platform's ending.
QByteArray LineEndingOf(const QByteArray& bytes) {
    const qsizetype newline = bytes.indexOf('\n');
    if (newline < 0) {
        return kNativeLineEnding;
    }
    return (newline > 0 && bytes[newline - 1] == '\r') ? QByteArrayLiteral("\r\n")
                                                       : QByteArrayLiteral("\n");
}

bool IsSectionNamed(const ProfileLineCursor& cursor, const ProfileLine& line,
                    const ProfileName& section, ProfileEncoding encoding) {
    return line.kind == ProfileLineKind::Section &&
           ProfileNameMatches(cursor.text() + line.nameStart, line.nameLength, section.text,
                              encoding);
}

// A new section with its lines, appended after the existing text; a blank
// line separates it from text before it.
QByteArray AppendSection(const QByteArray& bytes, bool endsWithBlankLine,
                         const ProfileName& section, const QList<QByteArray>& lines) {
    const QByteArray eol = LineEndingOf(bytes);
    QByteArray result = bytes;
    // A text holding only the UTF-8 byte order mark counts as empty, so no blank line is placed
    // between the mark and the new header.
    const bool hasText = !bytes.isEmpty() && bytes != "\xEF\xBB\xBF";
    if (hasText && !bytes.endsWith('\n')) {
        result += eol;
    }
    // An unended last line first gets its ending, then a blank line unless one is already last:
    // "[a]\nx=1" becomes "[a]\nx=1\n\n[b]\n…".
    if (hasText && !endsWithBlankLine) {
        result += eol;
    }
    result += '[' + section.bytes + ']' + eol;
    for (const QByteArray& line : lines) {
        result += line + eol;
    }
    return result;
}

qsizetype EndOfLine(const ProfileLineCursor& cursor) {
    return cursor.start() + cursor.length() + cursor.endingLength();
}

} // namespace

QByteArray SetProfileValue(const QByteArray& bytes, ProfileEncoding encoding,
                           const ProfileName& section, const ProfileName& key,
                           const QByteArray& value) {
    ProfileLineCursor cursor(bytes);
    bool inSection = false;
    bool inFirstSection = false;
    bool firstSectionSeen = false;
    // This is set after every line of the first matching section except blank and comment lines,
    // header included. A new key therefore lands after the section's last entry, ahead of the
    // lines that close it, and right after the header of an empty section.
    qsizetype insertAt = -1;
    bool insertAfterUnendedLine = false;
    bool lastLineBlank = false;
    while (cursor.Next()) {
        const char* text = cursor.text();
        const ProfileLine line = ParseProfileLine(text, cursor.length());
        lastLineBlank = line.kind == ProfileLineKind::Blank;
        if (line.kind == ProfileLineKind::Section) {
            inSection = IsSectionNamed(cursor, line, section, encoding);
            // Only the first section with that name gets the insert point, but a key found in any
            // later section with the same name is still rewritten.
            inFirstSection = inSection && !firstSectionSeen;
            firstSectionSeen = firstSectionSeen || inSection;
        }
        if (inSection && line.kind == ProfileLineKind::Key &&
            ProfileNameMatches(text + line.nameStart, line.nameLength, key.text, encoding)) {
            const qsizetype valueAt = cursor.start() + line.valueSlot;
            // Everything from the value slot to the end of the line's text is replaced, and the
            // line ending after it is kept.
            return bytes.left(valueAt) + value + bytes.mid(cursor.start() + cursor.length());
        }
        if (inFirstSection && line.kind != ProfileLineKind::Blank &&
            line.kind != ProfileLineKind::Comment) {
            insertAt = EndOfLine(cursor);
            insertAfterUnendedLine = cursor.endingLength() == 0;
        }
    }
    const QByteArray entry = key.bytes + '=' + value;
    if (insertAt < 0) {
        return AppendSection(bytes, lastLineBlank, section, {entry});
    }
    const QByteArray eol = LineEndingOf(bytes);
    // When the insert point follows a last line with no ending, the ending goes before the entry
    // instead of after it.
    const QByteArray inserted = insertAfterUnendedLine ? eol + entry : entry + eol;
    return bytes.left(insertAt) + inserted + bytes.mid(insertAt);
}

namespace {

// Each matching section is a header [headerStart, bodyStart) and a body
// [bodyStart, bodyEnd); bodyEnd stops before the blank and comment lines
// that close the section (they lead into the next one).
struct SectionSpan {
    qsizetype headerStart;
    qsizetype bodyStart;
    bool headerEnded;
    qsizetype bodyEnd;
};

QList<SectionSpan> FindSections(const QByteArray& bytes, ProfileEncoding encoding,
                                const ProfileName& section, bool& lastLineBlank) {
    QList<SectionSpan> spans;
    bool inSection = false;
    qsizetype closingRunStart = -1;
    lastLineBlank = false;
    qsizetype position = 0;
    ProfileLineCursor cursor(bytes);
    auto closeSection = [&]() {
        if (inSection) {
            // A trailing run of blank and comment lines stays outside the body; with no such run,
            // the body ends after the last line seen.
            spans.back().bodyEnd = closingRunStart >= 0 ? closingRunStart : position;
        }
    };
    while (cursor.Next()) {
        const ProfileLine line = ParseProfileLine(cursor.text(), cursor.length());
        lastLineBlank = line.kind == ProfileLineKind::Blank;
        if (line.kind == ProfileLineKind::Section) {
            closeSection();
            inSection = IsSectionNamed(cursor, line, section, encoding);
            if (inSection) {
                // bodyEnd is filled in by closeSection when the next header or the end of the text
                // is reached.
                spans.append({cursor.start(), EndOfLine(cursor), cursor.endingLength() > 0, 0});
            }
            closingRunStart = -1;
        } else if (line.kind == ProfileLineKind::Blank || line.kind == ProfileLineKind::Comment) {
            if (closingRunStart < 0) {
                closingRunStart = cursor.start();
            }
        } else {
            closingRunStart = -1;
        }
        position = EndOfLine(cursor);
    }
    closeSection();
    return spans;
}

} // namespace

QByteArray ReplaceProfileSection(const QByteArray& bytes, ProfileEncoding encoding,
                                 const ProfileName& section, const QList<QByteArray>& entryLines) {
    bool lastLineBlank = false;
    const QList<SectionSpan> spans = FindSections(bytes, encoding, section, lastLineBlank);
    if (spans.isEmpty()) {
        return AppendSection(bytes, lastLineBlank, section, entryLines);
    }
    const QByteArray eol = LineEndingOf(bytes);
    QByteArray result;
    result.reserve(bytes.size());
    qsizetype copiedUpTo = 0;
    // Only the first span keeps its header and receives entryLines. Later spans lose both header
    // and body, while the text between spans and their closing lines stays.
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const SectionSpan& span = spans[i];
        if (i == 0) {
            result += bytes.mid(copiedUpTo, span.bodyStart - copiedUpTo);
            // A header on an unended last line needs an ending before the new entries.
            if (!span.headerEnded) {
                result += eol;
            }
            for (const QByteArray& line : entryLines) {
                result += line + eol;
            }
        } else {
            result += bytes.mid(copiedUpTo, span.headerStart - copiedUpTo);
        }
        copiedUpTo = span.bodyEnd;
    }
    result += bytes.mid(copiedUpTo);
    return result;
}

QByteArray RemoveProfileSection(const QByteArray& bytes, ProfileEncoding encoding,
                                const ProfileName& section) {
    bool lastLineBlank = false;
    const QList<SectionSpan> spans = FindSections(bytes, encoding, section, lastLineBlank);
    QByteArray result;
    result.reserve(bytes.size());
    qsizetype copiedUpTo = 0;
    // Each span's header and body are dropped and the closing blank and comment lines kept; with
    // no match, the bytes come back unchanged.
    for (const SectionSpan& span : spans) {
        result += bytes.mid(copiedUpTo, span.headerStart - copiedUpTo);
        copiedUpTo = span.bodyEnd;
    }
    result += bytes.mid(copiedUpTo);
    return result;
}

} // namespace tikloom
