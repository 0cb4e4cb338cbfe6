// Writing profile files: in-place edits that keep every other byte, whole
// section replacement, several sections written or removed in one write,
// refusals, encodings, and two processes writing one
// file at the same time.

#include "common/profile/profile_file.h"
#include "unit/common/support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace tikloom;
using tikloom::test::Contents;
using tikloom::test::Store;

namespace {

// A new file takes the system's line ending: CR LF on Windows, as its own
// profile functions write.
QByteArray NewFile(QByteArray text) {
#ifdef Q_OS_WIN
    return text.replace("\n", "\r\n");
#else
    return text;
#endif
}

// Command-line switch that main looks for to run this binary as one write child instead of the
// test suite. The concurrency test passes it as the first argument, followed by the file and the
// section name.
const char* const kChildSwitch = "--write-child";
// Writes made by each child. The parent checks Key0 up to Key199 in both sections, and expects
// Window/Left to end at this count minus one.
constexpr int kChildWrites = 200;

// One child of the concurrency test: many writes of its own keys, and (for
// the second child) of a whole section, into the shared file.
int RunWriteChild(const QString& file, const QString& section) {
    // Round i writes Key<i>=<i> into the child's own section. If the other process overwrote the
    // file with an older copy, a key would be missing in the parent's later check.
    for (int i = 0; i < kChildWrites; ++i) {
        const QString n = QString::number(i);
        // Any failed write ends the child with exit code 1, and the parent fails the test on that
        // code.
        if (!WriteProfileString(file, section, "Key" + n, n)) {
            return 1;
        }
        // Only the Second child also replaces the whole Window section, so whole-section rewrites
        // run against the First child's single-key writes. Its last round leaves Left=199.
        if (section == QLatin1String("Second") &&
            !WriteProfileSection(file, "Window", {"Left=" + n, "Top=" + n, "Minimized=0"})) {
            return 1;
        }
    }
    return 0;
}

} // namespace

// Each slot writes into its own file in dir_ and then compares raw bytes, so exact byte output is
// tested, not only what reads back.
class ProfileWriteTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder for the whole test object. Each slot uses a different file name in it,
    // and the concurrency test also lists it to find leftover files.
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Reads with the default "<def>", so a missing key can be told apart from an empty value, as
    // in the Locale/Language check. 2048 is the buffer size passed to the read.
    QString Read(const QString& file, const QString& section, const QString& key) {
        return ReadProfileString(file, section, key, QStringLiteral("<def>"), 2048);
    }

private slots:
    void writeKeepsEveryOtherLineByteForByte() {
        const QString f = Path("settings.ini");
        const QByteArray original = "\xEF\xBB\xBF; Settings of the clock\r\n"
                                    "[Window]\r\n"
                                    "Left = 5\r\n"
                                    "Top=7 ; not a comment\r\n"
                                    "\r\n"
                                    "; the options follow\r\n"
                                    "[Options]\r\n"
                                    "HighQualitySmoothing=1\r\n"
                                    "  odd line without equals\r\n"
                                    "\r\n"
                                    "\r\n"
                                    "[Theme]\r\n"
                                    "FileName=\"My Theme.tkm\"\r\n";
        Store(f, original);
        // Section and key names match regardless of case, so "window"/"LEFT" finds [Window] Left.
        // Only the value after "= " is replaced, and the spaces around the sign stay.
        QVERIFY(WriteProfileString(f, "window", "LEFT", "-20"));
        // A new key in an existing section goes right after its last non-blank line, here the odd
        // line without equals, and before the blank lines that end the section.
        QVERIFY(WriteProfileString(f, "Options", "MinimizeShortcutKey", "65"));
        // The quoted value is replaced whole, quotes included.
        QVERIFY(WriteProfileString(f, "Theme", "FileName", "x.tkm"));
        // Minimized lands after Top and before the blank line and the comment, so a comment that
        // leads into the next section stays with that section.
        QVERIFY(WriteProfileString(f, "Window", "Minimized", "1"));
        // A missing section is appended after a blank line, using the file's CR LF ending. An
        // empty value is written as "Language=".
        QVERIFY(WriteProfileString(f, "Locale", "Language", ""));
        const QByteArray expected = "\xEF\xBB\xBF; Settings of the clock\r\n"
                                    "[Window]\r\n"
                                    "Left = -20\r\n"
                                    "Top=7 ; not a comment\r\n"
                                    "Minimized=1\r\n"
                                    "\r\n"
                                    "; the options follow\r\n"
                                    "[Options]\r\n"
                                    "HighQualitySmoothing=1\r\n"
                                    "  odd line without equals\r\n"
                                    "MinimizeShortcutKey=65\r\n"
                                    "\r\n"
                                    "\r\n"
                                    "[Theme]\r\n"
                                    "FileName=x.tkm\r\n"
                                    "\r\n"
                                    "[Locale]\r\n"
                                    "Language=\r\n";
        // The leading byte-order mark, the CR LF endings, the text after "Top=7" and the odd line
        // all come back byte for byte.
        QCOMPARE(Contents(f), expected);
        QCOMPARE(Read(f, "Window", "Left"), QString("-20"));
        QCOMPARE(Read(f, "Locale", "Language"), QString(""));
    }

    void newFileGetsSectionsInOrderOfFirstWrite() {
        const QString f = Path("new.tkm");
        // The file does not exist yet, so this first write creates it.
        QVERIFY(WriteProfileString(f, "Background", "Image", "Themes\\a.png"));
        QVERIFY(WriteProfileString(f, "Options", "ShowCaption", "1"));
        QVERIFY(WriteProfileString(f, "Background", "KeepAspectRatio", "0"));
        QVERIFY(WriteProfileString(f, "Dimension", "Radius", "600"));
        // Rewriting an existing key changes it in place, so Options keeps its place between
        // Background and Dimension.
        QVERIFY(WriteProfileString(f, "Options", "ShowCaption", "0"));
        // Each section after the first is preceded by a blank line. KeepAspectRatio was put inside
        // Background, not at the end of the file.
        QCOMPARE(Contents(f), NewFile("[Background]\nImage=Themes\\a.png\nKeepAspectRatio=0\n"
                                      "\n[Options]\nShowCaption=0\n"
                                      "\n[Dimension]\nRadius=600\n"));
    }

    void lastLineWithoutEndingStaysWhole() {
        const QString f = Path("noend.ini");
        Store(f, "[A]\nX=1");
        // The file ends right after X=1 with no line ending. The new key gets a break before it,
        // and the file still ends unterminated.
        QVERIFY(WriteProfileString(f, "A", "Y", "2"));
        QCOMPARE(Contents(f), QByteArray("[A]\nX=1\nY=2"));
        // Appending a new section does end the file with a line ending, and that ending is LF
        // because the file already uses LF.
        QVERIFY(WriteProfileString(f, "B", "Z", "3"));
        QCOMPARE(Contents(f), QByteArray("[A]\nX=1\nY=2\n\n[B]\nZ=3\n"));
        Store(f, "[A]");
        // A file holding only "[A]" has no line ending to copy, so the one break inserted before
        // X=1 uses the system's ending.
        QVERIFY(WriteProfileString(f, "A", "X", "1"));
        QCOMPARE(Contents(f), NewFile("[A]\nX=1")); // no line ending to follow
    }

    void duplicatesAreResolvedLikeReads() {
        const QString f = Path("dup.ini");
        Store(f, "[S]\nKey=first\nKey=second\n[T]\nA=1\n[s]\nKey=third\n");
        // Of the two Key lines in the first [S], only the first changes. The later "[s]", a copy
        // differing only in case, is left alone.
        QVERIFY(WriteProfileString(f, "S", "Key", "new"));
        // A new key goes at the end of the first matching section, before [T], and not into the
        // copy [s].
        QVERIFY(WriteProfileString(f, "S", "Added", "yes"));
        QCOMPARE(Contents(f),
                 QByteArray("[S]\nKey=new\nKey=second\nAdded=yes\n[T]\nA=1\n[s]\nKey=third\n"));
        // Reading picks the same first occurrence that the write changed.
        QCOMPARE(Read(f, "S", "Key"), QString("new"));
    }

    void valuesReadBackExactlyAsWritten() {
        const QString f = Path("values.ini");
        // Values that need care: surrounding spaces, quotes, a lone quote, the '=' ';' '#'
        // characters, a literal backslash-n with percent codes, and non-ASCII text. Each must read
        // back unchanged.
        const QStringList values = {" padded ",
                                    "\"quoted\"",
                                    "'single'",
                                    "\"",
                                    "a=b;c#d",
                                    "%H:%M\\n%A",
                                    QString::fromUtf8("Grüße テーマ")};
        // All keys share one section, so each later write must leave the earlier values intact.
        for (int i = 0; i < values.size(); ++i) {
            QVERIFY(WriteProfileString(f, "V", "K" + QString::number(i), values[i]));
        }
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(Read(f, "V", "K" + QString::number(i)), values[i]);
        }
    }

    // A leading U+FEFF is a character of the text, not a byte-order mark,
    // wherever it stands: in a value, a key or a section name.
    void leadingZeroWidthNoBreakSpaceReadsBack() {
        // U+FEFF as a one-character string, put in front of values, keys and section names below.
        const QString mark(QChar(0xFEFF));
        const QString f = Path("marks.ini");
        // Windows-1252 bytes first, so that the write converts the file to UTF-8.
        Store(f, "ax6Sh\xF2\x83\xFF\xFEx=s\\\r3");
        QVERIFY(WriteProfileString(f, "%", "s", mark + "n"));
        QCOMPARE(Read(f, "%", "s"), mark + "n");
        QVERIFY(WriteProfileString(f, mark + "S", mark + mark + "K", mark + mark + "v"));
        QCOMPARE(Read(f, mark + "S", mark + mark + "K"), mark + mark + "v");
        // Without the marks the names match nothing, because the mark is part of the name. So
        // plain "S"/"K" gives the default.
        QCOMPARE(Read(f, "S", "K"), QString("<def>"));
    }

    void writeSectionReplacesTheWholeSection() {
        const QString f = Path("section.ini");
        Store(f, "[Window]\r\n"
                 "Left=1\r\n"
                 "; a user's note\r\n"
                 "Extra=by hand\r\n"
                 "\r\n"
                 "; about the options\r\n"
                 "[Options]\r\n"
                 "Extra=stays\r\n"
                 "[window]\r\n"
                 "Top=99\r\n");
        // Replacing Window removes every line of the first [Window] up to the blank line and the
        // comment leading into [Options]. It also drops the later copy [window], which differs
        // only in case.
        QVERIFY(WriteProfileSection(f, "Window", {"Left=-500", "Top=10", "Minimized=1"}));
        QCOMPARE(Contents(f), QByteArray("[Window]\r\n"
                                         "Left=-500\r\n"
                                         "Top=10\r\n"
                                         "Minimized=1\r\n"
                                         "\r\n"
                                         "; about the options\r\n"
                                         "[Options]\r\n"
                                         "Extra=stays\r\n"));
        // Extra is gone from Window even though it was written by hand, while Options/Extra is
        // untouched.
        QCOMPARE(Read(f, "Window", "Extra"), QString("<def>"));
        QCOMPARE(Read(f, "Options", "Extra"), QString("stays"));

        const QString fresh = Path("fresh.ini");
        // A missing file is created with the system's line ending.
        QVERIFY(WriteProfileSection(fresh, "Window", {"Left=10", "Top=10", "Minimized=0"}));
        QCOMPARE(Contents(fresh), NewFile("[Window]\nLeft=10\nTop=10\nMinimized=0\n"));
        // An empty list leaves only the header line, so the section itself still exists.
        QVERIFY(WriteProfileSection(fresh, "Window", {}));
        QCOMPARE(Contents(fresh), NewFile("[Window]\n"));
    }

    // Replaced and removed in one write; comments that lead into the next
    // section stay, copies of a removed section go; one bad entry and
    // nothing is written.
    void sectionsWrittenAndRemovedAtOnce() {
        const QString f = Path("sections.ini");
        Store(f, "[Window]\r\n"
                 "Left=1\r\n"
                 "[Clock2]\r\n"
                 "Left=2\r\n"
                 "\r\n"
                 "; the user's note\r\n"
                 "[Clock3]\r\n"
                 "Left=3\r\n"
                 "[clock2]\r\n"
                 "Top=4\r\n");
        const QByteArray before = Contents(f);
        // The Clock3 entry holds a newline inside one line. The whole call fails, and the bytes
        // still equal those read before it.
        QVERIFY(!WriteProfileSections(f, {{"Window", QStringList{"Left=5"}},
                                          {"Clock2", std::nullopt},
                                          {"Clock3", QStringList{"A=1\nB=2"}}}));
        QCOMPARE(Contents(f), before);
        // nullopt removes a section, and removing Clock4, which is absent, is not an error. Clock5
        // is new and is appended after a blank line.
        QVERIFY(WriteProfileSections(f, {{"Window", QStringList{"Left=5"}},
                                         {"Clock2", std::nullopt},
                                         {"Clock4", std::nullopt},
                                         {"Clock5", QStringList{"Left=6"}}}));
        // Clock2 and its later copy clock2 both go. The blank line and the comment before Clock3
        // stay with Clock3.
        QCOMPARE(Contents(f), QByteArray("[Window]\r\n"
                                         "Left=5\r\n"
                                         "\r\n"
                                         "; the user's note\r\n"
                                         "[Clock3]\r\n"
                                         "Left=3\r\n"
                                         "\r\n"
                                         "[Clock5]\r\n"
                                         "Left=6\r\n"));
    }

    void unwritableNamesAndValuesAreRefused() {
        const QString f = Path("refuse.ini");
        const QByteArray original = "[S]\nKey=1\n";
        Store(f, original);
        // Line breaks inside a value are refused, and so is a lone CR.
        QVERIFY(!WriteProfileString(f, "S", "Key", "two\nlines"));
        QVERIFY(!WriteProfileString(f, "S", "Key", "cr\r"));
        // Empty key and empty section names are refused.
        QVERIFY(!WriteProfileString(f, "S", "", "1"));
        QVERIFY(!WriteProfileString(f, "", "Key", "1"));
        // Names that would change how lines parse are refused: a ']' in a section name, and in a
        // key an '=', a leading ';' or '[', or a leading space.
        QVERIFY(!WriteProfileString(f, "S]x", "Key", "1"));
        QVERIFY(!WriteProfileString(f, "S", "K=ey", "1"));
        QVERIFY(!WriteProfileString(f, "S", ";Key", "1"));
        QVERIFY(!WriteProfileString(f, "S", "[Key", "1"));
        QVERIFY(!WriteProfileString(f, "S", " Key", "1"));
        // Each section entry must be one key=value line.
        QVERIFY(!WriteProfileSection(f, "S", {"no equals"}));
        QVERIFY(!WriteProfileSection(f, "S", {"A=1\n[T]"}));
        // An empty path and a path inside a folder that does not exist both return false.
        QVERIFY(!WriteProfileString(QString(), "S", "Key", "1"));
        QVERIFY(!WriteProfileString(Path("no/such/folder/x.ini"), "S", "Key", "1"));
        // None of the refused calls changed a byte of the file.
        QCOMPARE(Contents(f), original);
    }

    void readOnlyFileIsNotWrittenAndPermissionsStay() {
        const QString f = Path("locked.tkm");
        const QByteArray original = "[Background]\nImage=a.png\n";
        Store(f, original);
        // The file is read-only for everyone, so both kinds of write must fail and leave the bytes
        // as they were.
        QVERIFY(QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ReadOther));
        QVERIFY(!WriteProfileString(f, "Background", "Image", "b.png"));
        QVERIFY(!WriteProfileSection(f, "Background", {"Image=b.png"}));
        QCOMPARE(Contents(f), original);

        // Writable only by the owner. The checks below compare this mode with the one the file has
        // after a successful write.
        const QFileDevice::Permissions mode =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(f, mode));
        QVERIFY(WriteProfileString(f, "Background", "Image", "b.png"));
        QCOMPARE(Read(f, "Background", "Image"), QString("b.png"));
#ifdef Q_OS_WIN
        // Windows keeps only the read-only attribute: the file is writable again.
        QVERIFY(QFile::permissions(f).testFlag(QFileDevice::WriteOwner));
#else
        // 0x7077 keeps the owner, group and other bits of QFileDevice::Permissions. It leaves out
        // the user bits, which describe the running process rather than the file.
        QCOMPARE(QFile::permissions(f) & 0x7077, mode & 0x7077);
#endif
    }

    void windows1252FileStaysConsistent() {
        const QString f = Path("ansi.ini");
        Store(f, "[S]\nName=Caf\xE9\n");
        // The file is not valid UTF-8, so it is kept as Windows-1252. The euro sign is written as
        // that code page's byte, keeping one encoding in the file.
        QVERIFY(WriteProfileString(f, "S", "Price", QString::fromUtf8("5 €")));
        QCOMPARE(Contents(f), QByteArray("[S]\nName=Caf\xE9\nPrice=5 \x80\n"));
        // A character 1252 lacks turns the whole file into UTF-8, text unchanged.
        QVERIFY(WriteProfileString(f, "S", "Title", QString::fromUtf8("テーマ")));
        // After the switch to UTF-8, the text that was stored as 1252 bytes must read back as the
        // same characters.
        QCOMPARE(Read(f, "S", "Name"), QString::fromUtf8("Café"));
        QCOMPARE(Read(f, "S", "Price"), QString::fromUtf8("5 €"));
        QCOMPARE(Read(f, "S", "Title"), QString::fromUtf8("テーマ"));
    }

    void utf16FileStaysUtf16() {
        const QString f = Path("unicode.ini");
        const QString text = QString::fromUtf8("[Locale]\r\nLanguage=日本.lng\r\n");
        // UTF-16 little endian, built by hand: the FF FE mark, then each UTF-16 unit with its low
        // byte first.
        QByteArray little("\xFF\xFE");
        for (const QChar c : text) {
            little += static_cast<char>(c.unicode() & 0xFF);
            little += static_cast<char>(c.unicode() >> 8);
        }
        Store(f, little);
        // Lower-case names still find Locale/Language in the UTF-16 file.
        QCOMPARE(Read(f, "locale", "language"), QString::fromUtf8("日本.lng"));
        QVERIFY(WriteProfileString(f, "Window", "Left", "5"));
        const QByteArray written = Contents(f);
        // The old bytes stay as a prefix, so the new section is appended in the same encoding.
        QVERIFY(written.startsWith(little));
        // Everything after the two-byte mark is decoded as UTF-16. The unit count is half the
        // remaining bytes.
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2),
                                    (written.size() - 2) / 2),
                 text + "\r\n[Window]\r\nLeft=5\r\n");
        // The integer reader must see the written 5 and not its default of 10.
        QCOMPARE(ReadProfileIntClock(f, "Window", "Left", 10), 5u);
    }

    void writingIntoGarbageKeepsTheGarbage() {
        const QString f = Path("garbage.ini");
        // The size is passed explicitly so that the NUL bytes do not cut the array short.
        QByteArray garbage("\x00\xFF\x01[\x80\n=\n]]\r\r\x00junk", 18);
        Store(f, garbage);
        QVERIFY(WriteProfileString(f, "Window", "Left", "3"));
        // The unparseable bytes stay as they were at the front, and the new section is still found
        // by the read that follows.
        QVERIFY(Contents(f).startsWith(garbage));
        QCOMPARE(ReadProfileIntClock(f, "Window", "Left", 10), 3u);
    }

    void concurrentWritersLoseNothing() {
        const QString f = Path("shared.ini");
        QProcess first;
        QProcess second;
        const QString self = QCoreApplication::applicationFilePath();
        // Both children run this same binary through kChildSwitch on one file. They are started
        // without waiting for each other, so their writes overlap.
        first.start(self, {kChildSwitch, f, "First"});
        second.start(self, {kChildSwitch, f, "Second"});
        // Each child gets up to two minutes; a timeout fails the test.
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        for (int i = 0; i < kChildWrites; ++i) {
            const QString n = QString::number(i);
            QCOMPARE(Read(f, "First", "Key" + n), n);
            QCOMPARE(Read(f, "Second", "Key" + n), n);
        }
        // The Second child's last Window rewrite set Left to 199, and the First child never
        // touches Window.
        QCOMPARE(ReadProfileIntClock(f, "Window", "Left", 0), uint32_t{kChildWrites - 1});
        // No temporary files are left behind.
        QCOMPARE(QDir(dir_.path()).entryList({"shared*"}, QDir::Files | QDir::Hidden),
                 QStringList{"shared.ini"});
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // argc counts the program name, so 4 means the switch plus a file and a section. The child's
    // result becomes the exit code.
    if (argc == 4 && std::strcmp(argv[1], kChildSwitch) == 0) {
        return RunWriteChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    // Otherwise all slots run, and QTest::qExec receives the full argument list.
    ProfileWriteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_profile_write.moc"
