// Settings of the clock in tikloom.ini: reading with defaults and the Shift
// override, and saving [Window] as exactly three keys.

#include "clock/core/app_state.h"
#include "clock/core/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tikloom;

namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    // Inside this void helper, a failing QVERIFY returns from the helper only; the failure is
    // recorded, but the calling test goes on with an empty or missing file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The non-blank lines of [section] as they stand in the file.
QStringList SectionLines(const QString& path, const QString& section) {
    QFile file(path);
    // A missing or unreadable file gives an empty list, so comparing it with the expected keys
    // fails instead of crashing.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines;
    bool inside = false;
    // Splits on '\n' only, so trimming also drops a '\r' or surrounding spaces. Each header line
    // decides whether every following line belongs to the section until the next header. Asking
    // for "Window", a line "[window]" turns collection on and "[Options]" turns it off.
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
    // Every field is first set away from its default, so each later comparison proves ReadSettings
    // wrote the value rather than leaving the constructor's value in place.
    void missingFileGivesDefaults() {
        QTemporaryDir dir;
        AppState state;
        state.WindowLeft = 99;
        state.WindowTop = 99;
        state.Minimized = true;
        state.HighQualitySmoothing = false;
        state.MinimizeShortcutModifier = 0;
        state.MinimizeShortcutKey = 0;
        state.UseWayland = false;
        ReadSettings(dir.path() + QLatin1Char('/'), false, state);
        QCOMPARE(state.WindowLeft, 10);
        QCOMPARE(state.WindowTop, 10);
        QCOMPARE(state.Minimized, false);
        QCOMPARE(state.HighQualitySmoothing, true);
        QCOMPARE(state.MinimizeShortcutModifier, 8u);
        QCOMPARE(state.MinimizeShortcutKey, 67u);
        QCOMPARE(state.UseWayland, true);
        // Reading alone must not create the file when it is absent.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("tikloom.ini"))));
    }

    // Minimized=5 must read as true, so any nonzero value counts as minimized; a negative Left is
    // kept as it stands.
    void valuesFromFile() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        WriteFile(SettingsFilePath(folder), "[Window]\nLeft=-500\nTop=300\nMinimized=5\n"
                                            "[Options]\nHighQualitySmoothing=0\n"
                                            "MinimizeShortcutModifier=6\nMinimizeShortcutKey=75\n"
                                            "Wayland=0\n");
        AppState state;
        ReadSettings(folder, false, state);
        QCOMPARE(state.WindowLeft, -500);
        QCOMPARE(state.WindowTop, 300);
        QCOMPARE(state.Minimized, true);
        QCOMPARE(state.HighQualitySmoothing, false);
        QCOMPARE(state.MinimizeShortcutModifier, 6u);
        QCOMPARE(state.MinimizeShortcutKey, 75u);
        QCOMPARE(state.UseWayland, false);
    }

    void shiftResetsPositionOnly() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QByteArray text = "[Window]\nLeft=3000\nTop=-2000\nMinimized=1\n";
        WriteFile(SettingsFilePath(folder), text);
        AppState state;
        // Passing true as the Shift override resets Left and Top to 10, 10, while Minimized still
        // comes from the file.
        ReadSettings(folder, true, state);
        QCOMPARE(state.WindowLeft, 10);
        QCOMPARE(state.WindowTop, 10);
        QCOMPARE(state.Minimized, true);
        QFile file(SettingsFilePath(folder));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file bytes stay identical, so reading with Shift held never writes the reset
        // position back.
        QCOMPARE(file.readAll(), text);
    }

    void firstExitCreatesExactlyWindowSection() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // Only the rectangle's top-left is stored; its 128 x 128 size does not appear among the
        // saved keys.
        SaveWindowSettings(folder, QRect(-20, 35, 128, 128), false);
        QCOMPARE(SectionLines(SettingsFilePath(folder), QStringLiteral("Window")),
                 QStringList({QStringLiteral("Left=-20"), QStringLiteral("Top=35"),
                              QStringLiteral("Minimized=0")}));
        AppState state;
        ReadSettings(folder, false, state);
        QCOMPARE(state.WindowLeft, -20);
        QCOMPARE(state.WindowTop, 35);
    }

    void saveReplacesWindowSectionAndKeepsOthers() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // The [Window] section here holds an unknown Extra key and Minimized=5. Both are gone
        // after saving, while unknown keys in the other sections survive.
        WriteFile(SettingsFilePath(folder), "[Window]\nLeft=1\nTop=2\nMinimized=5\nExtra=7\n"
                                            "[Options]\nExtra=9\nMinimizeShortcutKey=70\n"
                                            "[Theme]\nFileName=Blue.tkm\n");
        AppState state;
        ReadSettings(folder, false, state);
        QVERIFY(state.Minimized);
        // Passes the value just read (true, from Minimized=5), which must be written back as
        // Minimized=1.
        SaveWindowSettings(folder, QRect(400, 500, 128, 128), state.Minimized);

        const QString path = SettingsFilePath(folder);
        QCOMPARE(SectionLines(path, QStringLiteral("Window")),
                 QStringList({QStringLiteral("Left=400"), QStringLiteral("Top=500"),
                              QStringLiteral("Minimized=1")}));
        QCOMPARE(
            SectionLines(path, QStringLiteral("Options")),
            QStringList({QStringLiteral("Extra=9"), QStringLiteral("MinimizeShortcutKey=70")}));
        QCOMPARE(SectionLines(path, QStringLiteral("Theme")),
                 QStringList({QStringLiteral("FileName=Blue.tkm")}));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
