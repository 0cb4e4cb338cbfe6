// The clock's language file choice and its five menu texts.

#include "clock/core/menu_texts.h"
#include "clock/core/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tikloom;

namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    // QVERIFY returns only from this helper on failure. The test is still marked failed, but its
    // later steps keep running.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void CompareDefaults(const MenuTexts& texts) {
    // The English defaults carry & before the mnemonic letter.
    QCOMPARE(texts.Minimize, QStringLiteral("Mi&nimize"));
    QCOMPARE(texts.Customize, QStringLiteral("&Customize..."));
    QCOMPARE(texts.About, QStringLiteral("&About..."));
    QCOMPARE(texts.Exit, QStringLiteral("E&xit"));
    QCOMPARE(texts.Restore, QStringLiteral("&Restore"));
    QCOMPARE(texts.Move, QStringLiteral("&Move"));
    QCOMPARE(texts.Size, QStringLiteral("&Size"));
}

// Every text of the clock, each a field of MenuTexts.
QStringList AllTexts(const MenuTexts& t) {
    // Tests compare these lists index by index, so the order must match for any two MenuTexts.
    return {t.Minimize, t.Customize, t.About,   t.Exit,  t.Restore,     t.Size,     t.Move,
            t.NewClock, t.TimeZone,  t.Caption, t.Theme, t.RemoveClock, t.LocalTime};
}

} // namespace

class TestMenuTexts : public QObject {
    Q_OBJECT

private slots:
    // A three-letter code with only DE.lng present falls back to its first two letters. Once
    // DEU.lng exists, the full code wins.
    void automaticChoiceFallsBackToTwoLetters() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        WriteFile(folder + QStringLiteral("DE.lng"), "[Tikloom]\nExit=Beenden\n");
        QCOMPARE(ChooseClockLanguageFile(PortableLayout(folder), QStringLiteral("DEU")),
                 folder + QStringLiteral("DE.lng"));
        WriteFile(folder + QStringLiteral("DEU.lng"), "[Tikloom]\nExit=Beenden\n");
        QCOMPARE(ChooseClockLanguageFile(PortableLayout(folder), QStringLiteral("DEU")),
                 folder + QStringLiteral("DEU.lng"));
    }

    void settingNamesFileWithoutTestingIt() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        WriteFile(folder + QStringLiteral("DEU.lng"), "[Tikloom]\nExit=Beenden\n");
        // The Language setting is used even though Missing.lng does not exist, and loading it
        // gives the English defaults.
        WriteFile(SettingsFilePath(folder), "[Locale]\nLanguage=Missing.lng\n");
        const QString chosen =
            ChooseClockLanguageFile(PortableLayout(folder), QStringLiteral("DEU"));
        QCOMPARE(chosen, folder + QStringLiteral("Missing.lng"));
        CompareDefaults(LoadMenuTexts(chosen));
    }

    void neitherFileGivesEnglishDefaults() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // With no settings and no language file, whatever path is chosen still loads as the
        // defaults.
        CompareDefaults(
            LoadMenuTexts(ChooseClockLanguageFile(PortableLayout(folder), QStringLiteral("DEU"))));
    }

    void fileWithoutClockSectionGivesDefaults() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("FRA.lng"));
        // Keys count only under [Tikloom]. Exit under [Options] is ignored.
        WriteFile(file, "[Language]\nLangName=Francais\n[Options]\nExit=Quitter\n");
        CompareDefaults(LoadMenuTexts(file));
    }

    void textsFromFileAndDefaultsForMissingKeys() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("DEU.lng"));
        WriteFile(file, "[Language]\nLangName=Deutsch\n[Tikloom]\nMinimize=Mi&nimieren\n"
                        "Customize=&Anpassen...\nExit=&Beenden\nMove=&Verschieben\n");
        // Keys the file leaves out, here About and Restore, keep their English defaults.
        const MenuTexts texts = LoadMenuTexts(file);
        QCOMPARE(texts.Minimize, QStringLiteral("Mi&nimieren"));
        QCOMPARE(texts.Customize, QStringLiteral("&Anpassen..."));
        QCOMPARE(texts.About, QStringLiteral("&About..."));
        QCOMPARE(texts.Exit, QStringLiteral("&Beenden"));
        QCOMPARE(texts.Restore, QStringLiteral("&Restore"));
        QCOMPARE(texts.Move, QStringLiteral("&Verschieben"));
    }

    // A shipped language names every text of the clock in its own words.
    void shippedLanguagesHaveEveryClockText() {
        // An empty path gives the English texts that each translation must differ from.
        const QStringList english = AllTexts(LoadMenuTexts(QString()));
        for (const char* name : {"DEU", "FRA", "JPN"}) {
            const QString file =
                QStringLiteral(TIKLOOM_SOURCE_DIR "/data/lang/%1.lng").arg(QLatin1String(name));
            QVERIFY2(QFile::exists(file), qPrintable(file));
            const QStringList texts = AllTexts(LoadMenuTexts(file));
            for (int i = 0; i < texts.size(); ++i)
                QVERIFY2(texts[i] != english[i],
                         qPrintable(QStringLiteral("%1: %2 untranslated")
                                        .arg(QLatin1String(name), english[i])));
        }
    }

    void longTextIsCutTo255Characters() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("X.lng"));
        // 400 characters are written and the first 255 are kept.
        WriteFile(file, "[Tikloom]\nAbout=" + QByteArray(400, 'a') + "\n");
        QCOMPARE(LoadMenuTexts(file).About, QString(255, QLatin1Char('a')));
    }

    void charsetNamesTheCodePage() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("JPN.lng"));
        // "終了" (exit) in Shift_JIS; not valid UTF-8.
        WriteFile(file, "[Language]\nCharset=128\n[Tikloom]\nExit=\x8f\x49\x97\xb9(&X)\n");
        QCOMPARE(LoadMenuTexts(file).Exit, QStringLiteral(u"終了(&X)"));
    }

    void utf8FileIsReadAsUtf8WhateverItsCharset() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("JPN.lng"));
        // The same text as valid UTF-8 is read as UTF-8 even though Charset names another code
        // page.
        WriteFile(file,
                  QStringLiteral(u"[Language]\nCharset=128\n[Tikloom]\nExit=終了(&X)\n").toUtf8());
        QCOMPARE(LoadMenuTexts(file).Exit, QStringLiteral(u"終了(&X)"));
    }
};

// GUI-less main: only file reading is tested, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestMenuTexts)
#include "test_menu_texts.moc"
