// Settings of the clock in tikloom.ini: reading with defaults and the Shift
// override, the size's bounds, saving [Window] as exactly four keys, and the
// user's other clocks in [Clock2] to [Clock8].

#include "clock/core/app_state.h"
#include "clock/core/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tikloom;

namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The non-blank lines of [section] as they stand in the file.
QStringList SectionLines(const QString& path, const QString& section) {
    // A missing file gives an empty list. Headers match case-insensitively, and lines from every
    // copy of a repeated section are gathered.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines;
    bool inside = false;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inside = line.compare(QLatin1Char('[') + section + QLatin1Char(']'),
                                  Qt::CaseInsensitive) == 0;
        } else if (inside && !line.isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesDefaults() {
        QTemporaryDir dir;
        AppState state;
        // Every field starts at a non-default value, so each comparison below proves ReadSettings
        // overwrote it.
        state.WindowLeft = 99;
        state.WindowTop = 99;
        state.Minimized = true;
        state.HighQualitySmoothing = false;
        state.MinimizeShortcutModifier = 0;
        state.MinimizeShortcutKey = 0;
        state.Size = 250;
        state.HideInFullScreen = false;
        state.UseWayland = false;
        ReadSettings(dir.path() + QLatin1Char('/'), false, state);
        QCOMPARE(state.WindowLeft, 10);
        QCOMPARE(state.WindowTop, 10);
        QCOMPARE(state.Size, 100);
        QCOMPARE(state.Minimized, false);
        QCOMPARE(state.HighQualitySmoothing, true);
        // The shortcut defaults are compared as raw numbers.
        QCOMPARE(state.MinimizeShortcutModifier, 8u);
        QCOMPARE(state.MinimizeShortcutKey, 67u);
        QCOMPARE(state.HideInFullScreen, true);
        QCOMPARE(state.UseWayland, true);
        // Reading with no file leaves no file behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("tikloom.ini"))));
    }

    void valuesFromFile() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // Spaces around Size are trimmed, and Minimized=5, being non-zero, reads as true.
        WriteFile(SettingsFilePath(folder),
                  "[Window]\nLeft=-500\nTop=300\nSize= 175 \nMinimized=5\n"
                  "[Options]\nHighQualitySmoothing=0\n"
                  "MinimizeShortcutModifier=6\nMinimizeShortcutKey=75\nHideInFullScreen=0\n"
                  "Wayland=0\n");
        AppState state;
        ReadSettings(folder, false, state);
        QCOMPARE(state.WindowLeft, -500);
        QCOMPARE(state.WindowTop, 300);
        QCOMPARE(state.Size, 175);
        QCOMPARE(state.Minimized, true);
        QCOMPARE(state.HighQualitySmoothing, false);
        QCOMPARE(state.MinimizeShortcutModifier, 6u);
        QCOMPARE(state.MinimizeShortcutKey, 75u);
        QCOMPARE(state.HideInFullScreen, false);
        QCOMPARE(state.UseWayland, false);
    }

    // Out of range to the nearest bound; not a number, or empty, to 100.
    void sizeKeepsWithinItsBounds_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("size");
        QTest::newRow("smallest") << QByteArray("50") << 50;
        QTest::newRow("largest") << QByteArray("400") << 400;
        QTest::newRow("below") << QByteArray("49") << 50;
        QTest::newRow("negative") << QByteArray("-300") << 50;
        QTest::newRow("zero") << QByteArray("0") << 50;
        QTest::newRow("above") << QByteArray("401") << 400;
        // A number too large for any integer still clamps to 400 rather than falling back to 100.
        QTest::newRow("beyond any number") << QByteArray("99999999999999999999999") << 400;
        // Surrounding quotes are removed before parsing, so "150" reads as 150.
        QTest::newRow("quoted") << QByteArray("\"150\"") << 150;
        QTest::newRow("a word") << QByteArray("big") << 100;
        // Any text beyond the digits makes the value invalid, so 150.5 and 150% both give the
        // default 100.
        QTest::newRow("a fraction") << QByteArray("150.5") << 100;
        QTest::newRow("a number and more") << QByteArray("150%") << 100;
        QTest::newRow("empty") << QByteArray("") << 100;
    }
    void sizeKeepsWithinItsBounds() {
        QFETCH(QByteArray, written);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        WriteFile(SettingsFilePath(folder), "[Window]\nSize=" + written + "\n");
        AppState state;
        ReadSettings(folder, false, state);
        QCOMPARE(state.Size, size);
    }

    void shiftResetsPositionOnly() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QByteArray text = "[Window]\nLeft=3000\nTop=-2000\nSize=200\nMinimized=1\n";
        WriteFile(SettingsFilePath(folder), text);
        AppState state;
        // True as the second argument resets only Left and Top to 10. The byte compare below shows
        // reading never rewrites the file.
        ReadSettings(folder, true, state);
        QCOMPARE(state.WindowLeft, 10);
        QCOMPARE(state.WindowTop, 10);
        QCOMPARE(state.Size, 200);
        QCOMPARE(state.Minimized, true);
        QFile file(SettingsFilePath(folder));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }

    void firstExitCreatesExactlyWindowSection() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        ClockSettings first;
        first.Left = -20;
        first.Top = 35;
        first.Size = 125;
        // The last argument sets Minimized, so false writes 0. Without a file, [Window] is created
        // with four keys in the order Left, Top, Size, Minimized.
        SaveClocks(folder, {first}, false);
        QCOMPARE(SectionLines(SettingsFilePath(folder), QStringLiteral("Window")),
                 QStringList({QStringLiteral("Left=-20"), QStringLiteral("Top=35"),
                              QStringLiteral("Size=125"), QStringLiteral("Minimized=0")}));
        AppState state;
        ReadSettings(folder, false, state);
        QCOMPARE(state.WindowLeft, -20);
        QCOMPARE(state.WindowTop, 35);
        QCOMPARE(state.Size, 125);
    }

    void saveReplacesWindowSectionAndKeepsOthers() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // Extra under [Window] is dropped on save, while Extra under [Options] survives. Size is
        // absent, so its default 100 is written.
        WriteFile(SettingsFilePath(folder), "[Window]\nLeft=1\nTop=2\nMinimized=5\nExtra=7\n"
                                            "[Options]\nExtra=9\nMinimizeShortcutKey=70\n"
                                            "[Theme]\nFileName=Blue.tkm\n");
        AppState state;
        ReadSettings(folder, false, state);
        QVERIFY(state.Minimized);
        state.WindowLeft = 400;
        state.WindowTop = 500;
        // Minimized=5 was read as true and is written back as 1.
        SaveClocks(folder, {ClockSettingsOf(state)}, state.Minimized);

        const QString path = SettingsFilePath(folder);
        QCOMPARE(SectionLines(path, QStringLiteral("Window")),
                 QStringList({QStringLiteral("Left=400"), QStringLiteral("Top=500"),
                              QStringLiteral("Size=100"), QStringLiteral("Minimized=1")}));
        QCOMPARE(
            SectionLines(path, QStringLiteral("Options")),
            QStringList({QStringLiteral("Extra=9"), QStringLiteral("MinimizeShortcutKey=70")}));
        QCOMPARE(SectionLines(path, QStringLiteral("Theme")),
                 QStringList({QStringLiteral("FileName=Blue.tkm")}));
    }

    // Clocks are read in the order of their numbers, gaps left; a section of
    // the same name twice is one; what is not a clock's section stays.
    void moreClocksReadInOrderAndTheRestKept() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QString path = SettingsFilePath(folder);
        // Clock5 appears twice, Clock9 and Clock1 are outside the numbers read as more clocks, and
        // Clocks has no number, so only 3 and 5 count.
        WriteFile(path, "[Window]\nLeft=5\nTop=6\nTimeZone=Asia/Tokyo\nCaption=Tokyo %H:%M\n"
                        "[Clock5]\nLeft=300\nTop=20\nSize=900\nTimeZone=Mars/Olympus\n"
                        "[Clock3]\nLeft=-40\nTheme=slate.tkm\n"
                        "[Clock5]\nCaption=Later copy\nLeft=1\n"
                        "[Clock9]\nLeft=7\n[Clock1]\nLeft=8\n[Clocks]\nLeft=9\n");
        AppState first;
        ReadSettings(folder, false, first);
        QCOMPARE(first.TimeZoneName, QStringLiteral("Asia/Tokyo"));
        QVERIFY(first.Zone.isValid());
        QCOMPARE(first.CaptionFormat, QStringLiteral("Tokyo %H:%M"));

        const QVector<ClockSettings> more = ReadMoreClocks(folder);
        QCOMPARE(more.size(), 2);
        QCOMPARE(more[0].Number, 3);
        QCOMPARE(more[0].Left, -40);
        // Keys a clock section omits take the defaults: Top 10, Size 100.
        QCOMPARE(more[0].Top, 10);
        QCOMPARE(more[0].Size, 100);
        QCOMPARE(more[0].Theme, QStringLiteral("slate.tkm"));
        QCOMPARE(more[1].Number, 5);
        QCOMPARE(more[1].Left, 300); // the first copy's key wins
        // 900 is clamped to 400. Caption exists only in the later copy of Clock5, so it is taken
        // from there.
        QCOMPARE(more[1].Size, 400);
        QCOMPARE(more[1].Caption, QStringLiteral("Later copy"));

        // An unknown zone shows local time and keeps its name for the file.
        AppState state;
        ApplyClockSettings(more[1], state);
        // The zone is invalid, yet its name is kept so saving writes it back.
        QVERIFY(!state.Zone.isValid());
        QCOMPARE(state.TimeZoneName, QStringLiteral("Mars/Olympus"));

        // Saved as read: the two copies become one, the rest stays.
        QVector<ClockSettings> all{ClockSettingsOf(first), more[0], ClockSettingsOf(state)};
        SaveClocks(folder, all, false);
        // TimeZone and Caption follow the four fixed keys only because the first clock sets them.
        QCOMPARE(SectionLines(path, QStringLiteral("Window")),
                 QStringList({QStringLiteral("Left=5"), QStringLiteral("Top=6"),
                              QStringLiteral("Size=100"), QStringLiteral("Minimized=0"),
                              QStringLiteral("TimeZone=Asia/Tokyo"),
                              QStringLiteral("Caption=Tokyo %H:%M")}));
        // Both Clock5 copies become one section. The merged values are written, with Size already
        // clamped and no Theme key.
        QCOMPARE(SectionLines(path, QStringLiteral("Clock5")),
                 QStringList({QStringLiteral("Left=300"), QStringLiteral("Top=20"),
                              QStringLiteral("Size=400"), QStringLiteral("TimeZone=Mars/Olympus"),
                              QStringLiteral("Caption=Later copy")}));
        // Sections that are not clocks read here stay exactly as written.
        QCOMPARE(SectionLines(path, QStringLiteral("Clock9")),
                 QStringList{QStringLiteral("Left=7")});
        QCOMPARE(SectionLines(path, QStringLiteral("Clock1")),
                 QStringList{QStringLiteral("Left=8")});
        QCOMPARE(SectionLines(path, QStringLiteral("Clocks")),
                 QStringList{QStringLiteral("Left=9")});
        QCOMPARE(ReadMoreClocks(folder).size(), 2);

        // A removed clock's section goes, and only it.
        SaveClocks(folder, {ClockSettingsOf(first), more[0]}, true);
        QVERIFY(SectionLines(path, QStringLiteral("Clock5")).isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Counting the header text shows that no copy of [Clock5] remains.
        QCOMPARE(file.readAll().count("[Clock5]"), 0);
        QCOMPARE(ReadMoreClocks(folder).size(), 1);
        QCOMPARE(SectionLines(path, QStringLiteral("Clock3")),
                 QStringList({QStringLiteral("Left=-40"), QStringLiteral("Top=10"),
                              QStringLiteral("Size=100"), QStringLiteral("Theme=slate.tkm")}));
    }

    // A file of today, with one clock, is written back as today.
    void oneClockWritesNoOtherSection() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // The blank line and the [Theme] section must survive byte for byte, so an unchanged
        // one-clock save rewrites nothing.
        const QByteArray text = "[Window]\nLeft=1\nTop=2\nSize=100\nMinimized=0\n\n"
                                "[Theme]\nFileName=x.tkm\n";
        WriteFile(SettingsFilePath(folder), text);
        AppState state;
        ReadSettings(folder, false, state);
        SaveClocks(folder, {ClockSettingsOf(state)}, false);
        QFile file(SettingsFilePath(folder));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
