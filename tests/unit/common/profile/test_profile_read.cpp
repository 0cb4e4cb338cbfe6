// Reading profile files: names, values, the two integer rules, capacities and
// files that are not what they should be.

#include "common/profile/profile_file.h"
#include "common/profile/profile_integers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tikloom;

// Each slot writes its own small profile file into one shared temporary folder and checks what the
// profile readers return for it; a slot reuses a file name only when it means to overwrite that
// file.
class ProfileReadTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so files from every slot stay side by side until the
    // object is destroyed and the folder is removed.
    QTemporaryDir dir_;

    // WriteOnly truncates, so writing an existing name rewrites that same file in place rather
    // than making a new one; the cache tests below rely on this. A failed open or short write
    // aborts the whole run through qFatal instead of failing one slot.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write test file");
        }
        return path;
    }

    QString Read(const QString& file, const QString& section, const QString& key) {
        // The "<def>" default tells a missing key apart from an empty value, since Empty= reads as
        // "". A capacity of 2048 is large enough that no value in these slots is cut.
        return ReadProfileString(file, section, key, QStringLiteral("<def>"), 2048);
    }

private slots:
    void namesMatchWithoutRegardToCase() {
        const QString f = Write("case.ini", "[Window]\nleft=5\n[THEME]\nFILENAME=a.tkm\n");
        // Both names differ only in case from "[Window]" and "left=5", so 5 is found and the
        // default 10 goes unused.
        QCOMPARE(ReadProfileIntClock(f, "window", "LEFT", 10), 5u);
        QCOMPARE(Read(f, "Theme", "FileName"), QString("a.tkm"));
        QVERIFY(ProfileKeyExists(f, "theme", "filename"));
        // The lookup stays inside the named section: Left exists only under Window, so Theme/Left
        // is absent.
        QVERIFY(!ProfileKeyExists(f, "Theme", "Left"));
    }

    void valuesAreTrimmedAndLoseOnePairOfQuotes() {
        const QString f = Write("values.ini", "[S]\n"
                                              "  Plain =  a b  \t\n"
                                              "Double=\" x \"\n"
                                              "Single='y'\n"
                                              "Twice=\"\"z\"\"\n"
                                              "Mixed=\"w'\n"
                                              "Lone=\"\n"
                                              "Empty=\n"
                                              "Equals=a=b\n");
        // Trimming comes before quote removal. Only one matching pair of double or single quotes
        // is dropped, so Twice keeps its inner pair, and Mixed and Lone have no matching pair and
        // come back unchanged. The key ends at the first '=', so Equals keeps "a=b".
        QCOMPARE(Read(f, "S", "Plain"), QString("a b"));
        QCOMPARE(Read(f, "S", "Double"), QString(" x "));
        QCOMPARE(Read(f, "S", "Single"), QString("y"));
        QCOMPARE(Read(f, "S", "Twice"), QString("\"z\""));
        QCOMPARE(Read(f, "S", "Mixed"), QString("\"w'"));
        QCOMPARE(Read(f, "S", "Lone"), QString("\""));
        QCOMPARE(Read(f, "S", "Empty"), QString(""));
        QCOMPARE(Read(f, "S", "Equals"), QString("a=b"));
    }

    void absentFileSectionOrKeyGivesTheDefault() {
        const QString f = Write("absent.ini", "[S]\nKey=1\n");
        // Both an absent file and an empty path fall back to the default, as does a present file
        // with a missing section or key.
        QCOMPARE(Read(dir_.filePath("missing.ini"), "S", "Key"), QString("<def>"));
        QCOMPARE(Read(f, "Other", "Key"), QString("<def>"));
        QCOMPARE(Read(f, "S", "Other"), QString("<def>"));
        QCOMPARE(Read(QString(), "S", "Key"), QString("<def>"));
        QCOMPARE(ReadProfileIntClock(f, "S", "Other", 77), 77u);
        QCOMPARE(ReadProfileIntCustomizer(f, "S", "Other", -3), -3);
    }

    void capacityCutsValueAndDefault() {
        const QString f = Write("cap.ini", "[S]\nLong=" + QByteArray(300, 'a') + "\n");
        // A capacity of n keeps at most n - 1 UTF-16 units, as in 256 giving 255 here and 1 giving
        // the empty string. The default is cut by the same rule, so 60 'd' characters become 49.
        QCOMPARE(ReadProfileString(f, "S", "Long", "", kClockTextCapacity).size(), 255);
        QCOMPARE(ReadProfileString(f, "S", "Long", "", kPathCapacity).size(), 259);
        QCOMPARE(ReadProfileString(f, "S", "Long", "", kFaceNameCapacity).size(), 49);
        QCOMPARE(ReadProfileString(f, "S", "No", QString(60, 'd'), kFaceNameCapacity),
                 QString(49, 'd'));
        QCOMPARE(ReadProfileString(f, "S", "Long", "x", 1), QString());
        // A cut never leaves half of a surrogate pair behind.
        const QString g = Write("cap2.ini", "[S]\nEmoji=ab\xF0\x9F\x98\x80\n");
        // The four UTF-8 bytes decode to a surrogate pair. Capacity 4 leaves room for 3 units, so
        // "ab" plus half the pair would fit, but the whole pair is dropped. Capacity 5 leaves room
        // for 4 units, which holds both halves.
        QCOMPARE(ReadProfileString(g, "S", "Emoji", "", 4), QString("ab"));
        QCOMPARE(ReadProfileString(g, "S", "Emoji", "", 5),
                 QString::fromUtf8("ab\xF0\x9F\x98\x80"));
    }

    void clockIntegerRule() {
        const QString f = Write("clock.ini", "[C]\n"
                                             "White=0016777215\n"
                                             "Red=4292673536\n"
                                             "Letters=12abc\n"
                                             "Word=abc\n"
                                             "Negative=-500\n"
                                             "Plus=+7\n"
                                             "Hex=0x10\n"
                                             "Wrap=4294967296\n"
                                             "MinusOne=-1\n"
                                             "Empty=\n"
                                             "Quoted=\"42\"\n"
                                             "Space=1 2\n");
        // The clock rule takes an optional sign and then leading decimal digits, stopping at the
        // first other character and wrapping modulo 2^32. So "12abc" gives 12, "0x10" gives 0, "1
        // 2" gives 1, and 4294967296 = 2^32 gives 0. A value with no digits gives 0, but an empty
        // value gives the default.
        QCOMPARE(ReadProfileIntClock(f, "C", "White", 9), 16777215u);
        QCOMPARE(ReadProfileIntClock(f, "C", "Red", 9), 0xFFDD0000u);
        QCOMPARE(ReadProfileIntClock(f, "C", "Letters", 9), 12u);
        QCOMPARE(ReadProfileIntClock(f, "C", "Word", 9), 0u);
        QCOMPARE(static_cast<int32_t>(ReadProfileIntClock(f, "C", "Negative", 9)), -500);
        QCOMPARE(ReadProfileIntClock(f, "C", "Plus", 9), 7u);
        QCOMPARE(ReadProfileIntClock(f, "C", "Hex", 9), 0u);
        QCOMPARE(ReadProfileIntClock(f, "C", "Wrap", 9), 0u);
        QCOMPARE(ReadProfileIntClock(f, "C", "MinusOne", 9), 0xFFFFFFFFu);
        QCOMPARE(ReadProfileIntClock(f, "C", "Empty", 9), 9u);
        QCOMPARE(ReadProfileIntClock(f, "C", "Quoted", 9), 42u);
        QCOMPARE(ReadProfileIntClock(f, "C", "Space", 9), 1u);
        // Many digits keep wrapping without overflow faults.
        QCOMPARE(ParseClockInteger(QString(1000, '9')) + 1u, 0u);
    }

    void customizerIntegerRule() {
        const QString f = Write("customizer.ini", "[C]\n"
                                                  "Dec=128\n"
                                                  "Letters=12abc\n"
                                                  "Hex=0x1F\n"
                                                  "HexUpper=0XfF\n"
                                                  "Dollar=$80\n"
                                                  "Negative=-15\n"
                                                  "Empty=\n"
                                                  "PrefixOnly=0x\n"
                                                  "Dollars=$\n"
                                                  "BadHex=0x1G\n"
                                                  "Colour=4292673536\n"
                                                  "Max=2147483647\n"
                                                  "AllBits=$FFFFFFFF\n"
                                                  "TooWide=0x100000000\n"
                                                  "Padded=0x00000000FF\n");
        // The customizer rule accepts only a whole value that fits in 32 bits: decimal with a
        // sign, or hex after 0x, 0X or $. Trailing junk, a bare prefix or a bad hex digit gives
        // the default.
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Dec", 1), 128);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Letters", 1), 1);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Hex", 1), 31);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "HexUpper", 1), 255);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Dollar", 1), 128);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Negative", 1), -15);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Empty", 1), 1);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "PrefixOnly", 1), 1);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Dollars", 1), 1);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "BadHex", 1), 1);
        // 4292673536 exceeds INT32_MAX as a decimal, so this rule rejects it, while the clock rule
        // above accepts the same text.
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Colour", 1), 1);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Max", 1), 2147483647);
        // Hex is judged by its value, not by its digit count. $FFFFFFFF reads as the bit pattern
        // -1, leading zeros in Padded still give 255, and 0x100000000 needs 33 bits, so it falls
        // back to the default.
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "AllBits", 1), -1);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "TooWide", 1), 1);
        QCOMPARE(ReadProfileIntCustomizer(f, "C", "Padded", 1), 255);
        // Decimal input covers exactly the int32 range: INT32_MIN parses, and one past INT32_MAX
        // yields an empty optional.
        QCOMPARE(ParseCustomizerInteger("-2147483648"), std::optional<int>(INT32_MIN));
        QCOMPARE(ParseCustomizerInteger("2147483648"), std::optional<int>());
        QCOMPARE(ParseCustomizerInteger(QString(500, '9')), std::optional<int>());
    }

    void commentsBlankLinesAndOddLinesAreSkipped() {
        const QString f = Write("odd.ini", "Loose=before any section\n"
                                           "; [S]\n"
                                           "[S]\n"
                                           "; Key=commented\n"
                                           "# Key=hashed\n"
                                           "\n"
                                           "no equals sign here\n"
                                           "=no key\n"
                                           "[broken\n"
                                           "Key=real\n"
                                           "  [ Spaced ]  \n"
                                           "A=1\n");
        // The "[broken" line has no closing bracket, so it does not start a section and Key=real
        // stays under S. The lines starting with ';' or '#', the line with no '=' and the line
        // with an empty key are all skipped.
        QCOMPARE(Read(f, "S", "Key"), QString("real"));
        QCOMPARE(Read(f, "S", "no equals sign here"), QString("<def>"));
        // A pair that appears before any header belongs to no section, not even the empty name.
        QCOMPARE(Read(f, "", "Loose"), QString("<def>"));
        // Whitespace is trimmed both around the brackets and inside them.
        QCOMPARE(Read(f, "Spaced", "A"), QString("1"));
    }

    void firstDuplicateWinsAcrossRepeatedSections() {
        const QString f = Write("dup.ini", "[S]\nKey=first\nKey=second\n[T]\nOther=1\n"
                                           "[s]\nKey=third\nLater=found\n");
        // "[s]" reopens S regardless of case. The first Key across both occurrences wins, yet
        // Later, which appears only in the second occurrence, is still found.
        QCOMPARE(Read(f, "S", "Key"), QString("first"));
        QCOMPARE(Read(f, "S", "Later"), QString("found"));
    }

    void lineEndingsAndByteOrderMark() {
        const QString f = Write("crlf.ini", "\xEF\xBB\xBF[S]\r\nKey=crlf\r\nLast=no end");
        // The byte order mark is dropped before the first header, each "\r" is trimmed, and a last
        // line with no newline is still read.
        QCOMPARE(Read(f, "S", "Key"), QString("crlf"));
        QCOMPARE(Read(f, "S", "Last"), QString("no end"));
    }

    void encodingIsChosenPerFile() {
        const QString utf8 = Write("utf8.ini", "[S]\nName=Gr\xC3\xBC\xC3\x9F\x65\n");
        QCOMPARE(Read(utf8, "S", "Name"), QString::fromUtf8("Grüße"));
        // One byte that is not UTF-8 makes the whole file Windows-1252.
        const QString ansi = Write("ansi.ini", "[S]\nEuro=\x80\nName=Gr\xC3\xBC\n");
        // The lone 0x80 byte makes the file invalid UTF-8, so every byte is read as Windows-1252.
        // 0x80 becomes U+20AC, and the pair C3 BC becomes two separate characters.
        QCOMPARE(Read(ansi, "S", "Euro"), QString(QChar(0x20AC)));
        QCOMPARE(Read(ansi, "S", "Name"), QString::fromUtf8("GrÃ¼"));
        // A language file with a Shift_JIS Charset names its code page.
        const QString sjis = Write("sjis.lng", "[MainTab]\nTheme=\x83\x65\x81\x5B\x83\x7D\n");
        QCOMPARE(ReadProfileString(sjis, "MainTab", "Theme", "", 2048, 932),
                 QString::fromUtf8("テーマ"));
        // Non-ASCII names match too, without regard to case.
        const QString names = Write("names.ini", "[Grüße]\nÄrger=1\n");
        QCOMPARE(Read(names, QString::fromUtf8("grüße"), QString::fromUtf8("ärger")), QString("1"));
    }

    void malformedFilesGiveDefaults() {
        QByteArray garbage(256 * 1024, '\0');
        // The fixed seed and linear congruential step give the same bytes on every run. Each byte
        // is the top 8 bits of the state.
        quint32 seed = 12345;
        for (char& byte : garbage) {
            seed = seed * 1103515245u + 12345u;
            byte = static_cast<char>(seed >> 24);
        }
        const QString g = Write("garbage.ini", garbage);
        QCOMPARE(Read(g, "Window", "Left"), QString("<def>"));
        QCOMPARE(ReadProfileIntClock(g, "Window", "Left", 10), 10u);

        const QString nul =
            Write("nul-bytes.ini", QByteArray("[S]\nKey=ab\0cd\nNext=1\n\0\0[T]\nX=2\n", 31));
        QCOMPARE(Read(nul, "S", "Key"), QString("ab"));
        QCOMPARE(Read(nul, "S", "Next"), QString("1"));
        QCOMPARE(Read(nul, "T", "X"), QString("<def>")); // the header line starts with NUL bytes

        const QString longLine =
            Write("long.ini", "[S]\nBig=" + QByteArray(1024 * 1024, 'x') + "\nAfter=ok\n");
        // A 1 MiB line is skipped over without losing the lines after it, and a capped read
        // returns only its first 255 characters.
        QCOMPARE(Read(longLine, "S", "After"), QString("ok"));
        QCOMPARE(ReadProfileString(longLine, "S", "Big", "", kClockTextCapacity),
                 QString(255, 'x'));

        // 2 MiB of '[' with no newline forms a single line that is never a valid header, so only
        // the default comes back.
        const QString noNewline = Write("nonewline.ini", QByteArray(2 * 1024 * 1024, '['));
        QCOMPARE(Read(noNewline, "S", "Key"), QString("<def>"));
    }

    void fiftyMegabyteFileIsReadInOnePass() {
        QByteArray block;
        for (int i = 0; i < 1000; ++i) {
            block +=
                "Key" + QByteArray::number(i) + "=value number " + QByteArray::number(i) + "\r\n";
        }
        QByteArray bytes = "[Big]\r\n";
        // The block is appended until the file reaches about 50 MiB, so [Tail] lies at the very
        // end of the file. Key999 repeats in every block with the same value. The elapsed time is
        // only logged and never checked.
        while (bytes.size() < 50 * 1024 * 1024) {
            bytes += block;
        }
        bytes += "[Tail]\r\nEnd=found\r\n";
        const QString f = Write("big.ini", bytes);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(Read(f, "Tail", "End"), QString("found"));
        QCOMPARE(Read(f, "Big", "Key999"), QString("value number 999"));
        qInfo("two reads of a %lld-byte file: %lld ms", static_cast<long long>(bytes.size()),
              static_cast<long long>(timer.elapsed()));
    }

    void manySectionsAreStillFound() {
        QByteArray bytes;
        for (int i = 0; i < 70000; ++i) {
            bytes += "[S" + QByteArray::number(i) + "]\nK=" + QByteArray::number(i) + "\n";
        }
        const QString f = Write("sections.ini", bytes);
        // With 70000 sections, a lookup of the last section, typed in lower case, and of an early
        // one both succeed, and the absent S70000 gives the default 1.
        QCOMPARE(ReadProfileIntClock(f, "s69999", "k", 0), 69999u);
        QCOMPARE(ReadProfileIntClock(f, "S5", "K", 0), 5u);
        QCOMPARE(ReadProfileIntClock(f, "S70000", "K", 1), 1u);
    }

    void cachedCopyGivesWayToReplacementsWithOldTimes() {
        // Setting both files an hour into the past gives the original and its replacement the same
        // size and modification time, so neither field alone can reveal the change.
        const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
        auto writeOld = [&](const QString& name, const QByteArray& bytes) {
            const QString path = Write(name, bytes);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        };
        writeOld("old.ini", "[S]\nKey=1\n");
        const QString f = dir_.filePath("old.ini");
        QCOMPARE(ReadProfileIntClock(f, "S", "Key", 0), 1u);
        QCOMPARE(ReadProfileIntClock(f, "S", "Key", 0), 1u); // now from the cache
        // Replaced by rename, same size and modification time: another inode.
        writeOld("new.ini", "[S]\nKey=2\n");
        QVERIFY(QFile::remove(f));
        QVERIFY(QFile::rename(dir_.filePath("new.ini"), f));
        QCOMPARE(ReadProfileIntClock(f, "S", "Key", 0), 2u);
        QCOMPARE(ReadProfileIntClock(f, "S", "Key", 0), 2u);
        // Rewritten in place and its time set back: the change time differs.
        writeOld("old.ini", "[S]\nKey=3\n");
        QCOMPARE(ReadProfileIntClock(f, "S", "Key", 0), 3u);
    }

    void rereadSeesChangesMadeBehindTheCache() {
        const QString f = Write("change.ini", "[S]\nKey=1\n");
        QCOMPARE(ReadProfileIntClock(f, "S", "Key", 0), 1u);
        // Same size, rewritten in place at once: the cache must not serve the old text.
        Write("change.ini", "[S]\nKey=2\n");
        // The rewrite can land within the timestamp resolution of the first write and keeps the
        // same size, yet the value read is expected to change to 2.
        QCOMPARE(ReadProfileIntClock(f, "S", "Key", 0), 2u);
        QFile::remove(f);
        // Once the file is removed, the default 0 comes back instead of the last value read.
        QCOMPARE(ReadProfileIntClock(f, "S", "Key", 0), 0u);
    }
};

QTEST_GUILESS_MAIN(ProfileReadTest)
#include "test_profile_read.moc"
