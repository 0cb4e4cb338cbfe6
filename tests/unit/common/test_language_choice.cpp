// The choice of the language file and the program folder's path rules.

#include "common/language_choice.h"
#include "common/profile/profile_file.h"
#include "common/program_folder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tikloom;

// The QTemporaryDir is a member, so one folder serves every slot of the run, and files touched in
// one slot remain for the slots after it.
class LanguageChoiceTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // The folder with a trailing slash, which is the form ChooseLanguageFile takes and which the
    // expected paths are built from by plain concatenation.
    QString Folder() const { return dir_.path() + QLatin1Char('/'); }

    // Creates an empty file, which QFile closes at the end of scope. A failing QVERIFY returns
    // from this helper only, not from the calling test.
    void Touch(const QString& name) {
        QFile file(Folder() + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    // A setting names the file outright: it is joined to the folder even though the file does not
    // exist, and the abbreviation is not used.
    void settingIsUsedAsItIs() {
        QCOMPARE(ChooseLanguageFile(Folder(), "Missing.lng", "DEU"), Folder() + "Missing.lng");
    }

    // Trace: with no files, "DEU" gives "DE.lng"; with DE.lng present it still does; once DEU.lng
    // exists, the three-letter file wins.
    void abbreviationThenItsFirstTwoLetters() {
        QCOMPARE(ChooseLanguageFile(Folder(), "", "DEU"), Folder() + "DE.lng");
        Touch("DE.lng");
        QCOMPARE(ChooseLanguageFile(Folder(), "", "DEU"), Folder() + "DE.lng");
        Touch("DEU.lng");
        QCOMPARE(ChooseLanguageFile(Folder(), "", "DEU"), Folder() + "DEU.lng");
        // Neither file present: the two-letter name, not tested again.
        QCOMPARE(ChooseLanguageFile(Folder(), "", "JPN"), Folder() + "JP.lng");
        // No setting and no abbreviation give a null string, not the bare folder.
        QCOMPARE(ChooseLanguageFile(Folder(), "", ""), QString());
    }

    // The expected results show that a ".charset" or "@modifier" tail does not change the match,
    // and only language and country count.
    void localeTable() {
        QCOMPARE(LanguageAbbreviationForLocale("en_US.UTF-8"), QString("ENU"));
        QCOMPARE(LanguageAbbreviationForLocale("en_GB"), QString("ENG"));
        QCOMPARE(LanguageAbbreviationForLocale("de_CH.utf8"), QString("DES"));
        QCOMPARE(LanguageAbbreviationForLocale("de_AT@euro"), QString("DEA"));
        QCOMPARE(LanguageAbbreviationForLocale("ja_JP.eucJP"), QString("JPN"));
        QCOMPARE(LanguageAbbreviationForLocale("zh_TW.UTF-8"), QString("CHT"));
        QCOMPARE(LanguageAbbreviationForLocale("zh_CN"), QString("CHS"));
        QCOMPARE(LanguageAbbreviationForLocale("pt_PT"), QString("PTG"));
        QCOMPARE(LanguageAbbreviationForLocale("pt_BR"), QString("PTB"));
        QCOMPARE(LanguageAbbreviationForLocale("es_ES"), QString("ESN"));
        // A country the table lacks gives the language's main entry.
        QCOMPARE(LanguageAbbreviationForLocale("de_BE.UTF-8"), QString("DEU"));
        // A language alone maps to its main entry, while "C" and "POSIX" give the same "ENU" as
        // en_US.
        QCOMPARE(LanguageAbbreviationForLocale("fr"), QString("FRA"));
        QCOMPARE(LanguageAbbreviationForLocale("C.UTF-8"), QString("ENU"));
        QCOMPARE(LanguageAbbreviationForLocale("POSIX"), QString("ENU"));
        // An unknown locale and an empty one both give null.
        QCOMPARE(LanguageAbbreviationForLocale("xx_YY"), QString());
        QCOMPARE(LanguageAbbreviationForLocale(""), QString());
    }

    // Trace: a set LC_ALL wins over LANG; an empty LC_ALL and an empty LC_MESSAGES are both
    // skipped, so LANG gives "JPN"; a set LC_MESSAGES beats LANG; with none left the result is
    // null.
    void environmentPrecedence() {
        const QByteArray saved[3] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
        qputenv("LANG", "ja_JP.UTF-8");
        qputenv("LC_MESSAGES", "");
        qputenv("LC_ALL", "de_DE.UTF-8");
        QCOMPARE(UserLanguageAbbreviation(), QString("DEU"));
        qputenv("LC_ALL", "");
        QCOMPARE(UserLanguageAbbreviation(), QString("JPN"));
        qputenv("LC_MESSAGES", "fr_CA.UTF-8");
        QCOMPARE(UserLanguageAbbreviation(), QString("FRC"));
        qunsetenv("LC_MESSAGES");
        qunsetenv("LANG");
        QCOMPARE(UserLanguageAbbreviation(), QString());
        qputenv("LC_ALL", saved[0]);
        qputenv("LC_MESSAGES", saved[1]);
        qputenv("LANG", saved[2]);
    }

    // No language file (an unknown locale) reads every text's default and
    // leaves stderr quiet: nothing tries to open the empty path.
    void noLanguageFileIsReadQuietly() {
        // Any warning at all fails this slot, which catches an attempt to open the empty path.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const QString none = ChooseLanguageFile(Folder(), "", "");
        QCOMPARE(none, QString());
        // The empty path gives kAutoCodePage, even though 1 is passed.
        QCOMPARE(LanguageFileCodePage(none, 1), kAutoCodePage);
        QCOMPARE(ReadProfileString(none, "Tikloom", "Exit", "E&xit", kClockTextCapacity),
                 QStringLiteral("E&xit"));
    }

    void storedPaths() {
        const QString folder = "/opt/tikloom/";
        QCOMPARE(ResolveStoredPath(folder, "Themes\\default.png"),
                 QString("/opt/tikloom/Themes/default.png"));
        QCOMPARE(ResolveStoredPath(folder, "/usr/share/a.png"), QString("/usr/share/a.png"));
        QCOMPARE(ResolveStoredPath("/opt/tikloom", "a.png"), QString("/opt/tikloom/a.png"));
        QCOMPARE(ResolveStoredPath(folder, ""), QString());
        // ProgramFolder always ends in a slash and equals the application's own directory.
        QVERIFY(ProgramFolder().endsWith('/'));
        QCOMPARE(ProgramFolder(), QCoreApplication::applicationDirPath() + '/');
    }
};

QTEST_GUILESS_MAIN(LanguageChoiceTest)
#include "test_language_choice.moc"
