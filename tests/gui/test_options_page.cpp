// The Options page: the language list, the hot key, start at log-on, hiding
// the clock in front of full-screen programs, the folder and web buttons, and
// a failed write of the settings file.
#include "common/profile/profile_file.h"
#include "customizer/helpers/profile_write.h"
#include "support/customizer_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

// "<absent>" as the default lets a test tell a missing key from one stored empty.
QString Setting(const CustomizerFixture& f, const char* section, const char* key) {
    return tikloom::ReadProfileString(f.SettingsPath(), QString::fromLatin1(section),
                                      QString::fromLatin1(key), QStringLiteral("<absent>"),
                                      tikloom::kCustomizerTextCapacity);
}

QString Modifier(const CustomizerFixture& f) {
    return Setting(f, "Options", "MinimizeShortcutModifier");
}

QString HotKey(const CustomizerFixture& f) {
    return Setting(f, "Options", "MinimizeShortcutKey");
}

QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Emits activated by hand, because setCurrentIndex alone only emits the change signals and not the
// user-choice signal the form handles.
void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The four modifier boxes, as a bit set.
int CheckedModifiers(CustomizerFixture& f) {
    // Bit i stands for names[i]: Alt 1, Ctrl 2, Shift 4, Win 8. Ctrl and Win checked give 2|8 =
    // 10, the value written after the first click in clickingModifierBoxesStoresTheirSum.
    int bits = 0;
    const char* names[] = {"chkAltKey", "chkCtrlKey", "chkShiftKey", "chkWinKey"};
    for (int i = 0; i < 4; ++i) {
        if (f.Find<QCheckBox>(names[i])->isChecked())
            bits |= 1 << i;
    }
    return bits;
}

// Reads key=value pairs with no regard to sections. Lines without '=', or starting with it, are
// skipped, such as "[Desktop Entry]". For a repeated key, insert keeps the last value.
QMap<QString, QString> EntryValues(const QString& path) {
    QMap<QString, QString> values;
    for (const QByteArray& line : CustomizerFixture::ReadFile(path).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromUtf8(line.left(equals)),
                          QString::fromUtf8(line.mid(equals + 1)));
    }
    return values;
}

// Clicks a check box on its indicator (a wide box takes clicks only on its indicator and text).
void ClickBox(QCheckBox* box) {
    // The click lands six pixels in from the left, at half the box's height.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// On Windows the entry is a shortcut in the user's own Startup folder, which a
// test must not touch (a shortcut the user made would go): the shortcut
// itself is tested by unit_test_autostart_entry there.
#ifdef Q_OS_WIN
#define SkipWhereTheEntryIsTheUsersOwn() QSKIP("the Startup shortcut is the user's own here")
#else
// Defined empty here, so the start-up entry tests run.
#define SkipWhereTheEntryIsTheUsersOwn()
#endif

// Switching to index 0 first makes the move to tabOptions a real index change on every call.
// QTabWidget signals only on a change, so a second call shows the page again, as
// showingThePageRewritesAnExistingEntry needs.
void ShowOptionsPage(CustomizerFixture& f) {
    auto* pages = f.Find<QTabWidget>("pageMain");
    pages->setCurrentIndex(0);
    pages->setCurrentWidget(f.Find<QWidget>("tabOptions"));
}

} // namespace

// Receives the addresses the form asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Addresses in the order the form opened them.
    QList<QUrl> Opened;

public slots:
    // Must be a slot, because QDesktopServices::setUrlHandler calls it by the name "open" with the
    // address.
    void open(const QUrl& url) { Opened.append(url); }
};

class TestOptionsPage : public QObject {
    Q_OBJECT

private slots:
    // As in the captions test: LANG alone decides the locale, and everything under the config
    // home, including the autostart entry, goes to ConfigHome.
    void initTestCase() {
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "en_US.UTF-8");
        QVERIFY(ConfigHome.isValid());
        qputenv("XDG_CONFIG_HOME", ConfigHome.path().toUtf8());
    }

    // Runs after every test function, so each test starts without a start-up entry. Removing a
    // file that does not exist only returns false.
    void cleanup() { QFile::remove(EntryPath()); }

    void withoutLanguageFilesOnlyDefaultIsListed() {
        CustomizerFixture f;
        auto* combo = f.Find<QComboBox>("cbLanguage");
        QCOMPARE(Items(combo), QStringList{QStringLiteral("(Default)")});
        QCOMPARE(combo->currentIndex(), 0);
        // LanguageFiles runs parallel to the combo items; its first entry is the empty name that
        // stands for "(Default)".
        QCOMPARE(f.Form().LanguageFiles, QStringList{QString()});
    }

    void sameLangNameTwiceEachSelectsItsOwnFile() {
        CustomizerFixture f;
        f.WriteFile(QStringLiteral("A.lng"), "[Language]\nLangName=Twin\n[MainTab]\nTheme=A\n");
        f.WriteFile(QStringLiteral("B.lng"), "[Language]\nLangName=Twin\n[MainTab]\nTheme=B\n");
        f.WriteFile(QStringLiteral("Plain.lng"), "[MainTab]\nTheme=P\n");
        // "b.LNG" must still select B.lng, so the stored name is matched against the files without
        // regard to case.
        f.WriteSettings("[Locale]\nLanguage=b.LNG\n"); // letter case differs from the file

        auto* combo = f.Find<QComboBox>("cbLanguage");
        const QStringList files = f.Form().LanguageFiles;
        QCOMPARE(files.size(), 4);
        QCOMPARE(files.first(), QString());
        QCOMPARE(combo->count(), 4);
        const int a = int(files.indexOf(QStringLiteral("A.lng")));
        const int b = int(files.indexOf(QStringLiteral("B.lng")));
        const int plain = int(files.indexOf(QStringLiteral("Plain.lng")));
        QVERIFY(a > 0 && b > 0 && plain > 0);
        // Both files show the same name, so the choice can only be told apart by index. A file
        // without a LangName is listed by its file name.
        QCOMPARE(combo->itemText(a), QStringLiteral("Twin"));
        QCOMPARE(combo->itemText(b), QStringLiteral("Twin"));
        QCOMPARE(combo->itemText(plain), QStringLiteral("Plain.lng"));
        QCOMPARE(combo->currentIndex(), b);

        Choose(combo, a);
        // Writes the real file name of the chosen item, not the shared display name.
        QCOMPARE(Setting(f, "Locale", "Language"), QStringLiteral("A.lng"));
        QCOMPARE(f.Find<QTabWidget>("pageMain")->tabText(0), QStringLiteral("A"));
        Choose(combo, b);
        QCOMPARE(Setting(f, "Locale", "Language"), QStringLiteral("B.lng"));
        QCOMPARE(f.Find<QTabWidget>("pageMain")->tabText(0), QStringLiteral("B"));
        // One clock notification for each of the two choices.
        QCOMPARE(f.ClockNotifications, 2);
        // Choosing a language also records the current theme for the clock.
        QCOMPARE(Setting(f, "Theme", "FileName"), QStringLiteral(".tkm"));
    }

    void missingModifierIsWrittenAsWinAfterShowing() {
        CustomizerFixture f;
        f.WriteSettings("[Options]\nHighQualitySmoothing=1\n");
        f.Form();
        // With no modifier stored, only the Win box (8) is checked, and showing the form writes
        // that 8 back. The key box shows C.
        QCOMPARE(CheckedModifiers(f), 8);
        QCOMPARE(f.Find<QLineEdit>("txtHotkey")->text(), QStringLiteral("C"));
        QCOMPARE(Modifier(f), QStringLiteral("8"));
        // Other keys of the section, such as HighQualitySmoothing, are kept when the modifier is
        // written.
        QCOMPARE(HotKey(f), QStringLiteral("<absent>")); // the key is written only when typed
        QCOMPARE(Setting(f, "Options", "HighQualitySmoothing"), QStringLiteral("1"));
    }

    // Each row gives the stored text, the boxes then checked as a CheckedModifiers bit set, and
    // the value rewritten after showing. The rows cover decimal, 0x and $ forms, bits beyond the
    // four boxes, zero, and text that is no number, which ends like an absent value with Win
    // alone.
    void modifierBitsAreShownAndRewrittenInOrder_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("after");
        QTest::newRow("unknown bit only") << QByteArray("16") << 0 << QStringLiteral("16");
        QTest::newRow("alt shift") << QByteArray("5") << 5 << QStringLiteral("5");
        QTest::newRow("hex all four") << QByteArray("0xF") << 15 << QStringLiteral("15");
        QTest::newRow("extra bits dropped") << QByteArray("$12") << 2 << QStringLiteral("2");
        QTest::newRow("not a number") << QByteArray("Win") << 8 << QStringLiteral("8");
        QTest::newRow("zero") << QByteArray("0") << 0 << QStringLiteral("0");
    }

    void modifierBitsAreShownAndRewrittenInOrder() {
        QFETCH(QByteArray, stored);
        QFETCH(int, boxes);
        QFETCH(QString, after);
        CustomizerFixture f;
        f.WriteSettings("[Options]\nMinimizeShortcutModifier=" + stored +
                        "\nMinimizeShortcutKey=0x14B\n");
        f.Form();
        QCOMPARE(CheckedModifiers(f), boxes);
        QCOMPARE(Modifier(f), after);
        // 0x14B with its low 8 bits kept is 0x4B, 75, the code of K.
        QCOMPARE(f.Find<QLineEdit>("txtHotkey")->text(), QStringLiteral("K")); // low 8 bits
    }

    // Starts from the default Win (8). Each click rewrites the sum at once: Ctrl gives 10, then
    // Alt gives 11, and unchecking Alt, Ctrl and Win leaves 0.
    void clickingModifierBoxesStoresTheirSum() {
        CustomizerFixture f;
        f.Form();
        QTest::mouseClick(f.Find<QCheckBox>("chkCtrlKey"), Qt::LeftButton);
        QCOMPARE(Modifier(f), QStringLiteral("10"));
        QTest::mouseClick(f.Find<QCheckBox>("chkAltKey"), Qt::LeftButton);
        QCOMPARE(Modifier(f), QStringLiteral("11"));
        for (const char* name : {"chkAltKey", "chkCtrlKey", "chkWinKey"})
            QTest::mouseClick(f.Find<QCheckBox>(name), Qt::LeftButton);
        QCOMPARE(CheckedModifiers(f), 0);
        QCOMPARE(Modifier(f), QStringLiteral("0"));
    }

    // The box shows [Options] HideInFullScreen, on where it is absent or not
    // 0; showing the form writes nothing, each click writes 1 or 0.
    void fullScreenBoxShowsAndWritesTheSetting_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("absent") << QByteArray() << true;
        QTest::newRow("off") << QByteArray("0") << false;
        QTest::newRow("on") << QByteArray("1") << true;
        QTest::newRow("any other number") << QByteArray("7") << true;
    }

    void fullScreenBoxShowsAndWritesTheSetting() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, checked);
        CustomizerFixture f;
        // A null QByteArray marks the row where no settings file is written at all.
        // QByteArray("0") is not null.
        if (!stored.isNull())
            f.WriteSettings("[Options]\nHideInFullScreen=" + stored + "\n");
        f.Form();
        auto* box = f.Find<QCheckBox>("chkHideInFullScreen");
        QCOMPARE(box->isChecked(), checked);
        // Showing the form must leave the stored text exactly as it was, including a 7 or an
        // absent key.
        const QString before = stored.isNull() ? QStringLiteral("<absent>") : QString(stored);
        QCOMPARE(Setting(f, "Options", "HideInFullScreen"), before);
        ClickBox(box);
        QCOMPARE(box->isChecked(), !checked);
        QCOMPARE(Setting(f, "Options", "HideInFullScreen"),
                 checked ? QStringLiteral("0") : QStringLiteral("1"));
        ClickBox(box);
        QCOMPARE(Setting(f, "Options", "HideInFullScreen"),
                 checked ? QStringLiteral("1") : QStringLiteral("0"));
        // The modifier, by contrast, is written by showing the form even when no modifier box is
        // clicked.
        QCOMPARE(Setting(f, "Options", "MinimizeShortcutModifier"), QStringLiteral("8"));
    }

    // The X11 box is checked where [Options] Wayland is 0, and writes 0 or 1.
    void waylandBoxShowsAndWritesTheSetting() {
        // Three cases in one test, each with a fresh fixture: absent, 0 and 1. The box is checked
        // only for 0, so an absent key counts as not X11.
        for (const QByteArray& stored : {QByteArray(), QByteArray("0"), QByteArray("1")}) {
            CustomizerFixture f;
            if (!stored.isNull())
                f.WriteSettings("[Options]\nWayland=" + stored + "\n");
            f.Form();
            auto* box = f.Find<QCheckBox>("chkUseX11OnWayland");
            const bool x11 = stored == "0";
            QCOMPARE(box->isChecked(), x11);
            ClickBox(box);
            QCOMPARE(Setting(f, "Options", "Wayland"),
                     x11 ? QStringLiteral("1") : QStringLiteral("0"));
            ClickBox(box);
            QCOMPARE(Setting(f, "Options", "Wayland"),
                     x11 ? QStringLiteral("0") : QStringLiteral("1"));
        }
    }

    void typedCharactersBecomeTheKey() {
        CustomizerFixture f;
        auto* box = f.Find<QLineEdit>("txtHotkey");
        box->setFocus();
        // The stored value is the character's code: K is 75. The box holds one character; after
        // "x7" it holds only the 7, stored as 55.
        QTest::keyClick(box, Qt::Key_K);
        QCOMPARE(box->text(), QStringLiteral("K"));
        QCOMPARE(HotKey(f), QStringLiteral("75"));
        QTest::keyClicks(box, QStringLiteral("x7"));
        QCOMPARE(box->text(), QStringLiteral("7"));
        QCOMPARE(HotKey(f), QStringLiteral("55"));
        // Control keys store their codes too: Backspace 8 (the box shows a literal "\b"), Escape
        // 27, Space 32, Return 13.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(HotKey(f), QStringLiteral("8"));
        QCOMPARE(box->text(), QStringLiteral("\b"));
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(HotKey(f), QStringLiteral("27"));
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(HotKey(f), QStringLiteral("32"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(HotKey(f), QStringLiteral("13"));
    }

    void keysWithoutCharacterStoreNothing() {
        CustomizerFixture f;
        auto* box = f.Find<QLineEdit>("txtHotkey");
        box->setFocus();
        // Home carries no text, so nothing is written.
        QTest::keyClick(box, Qt::Key_Home);
        // Delete as X11 delivers it, with the text DEL: the box empties itself.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QStringLiteral("\x7f"),
                            Qt::NoModifier);
        QCOMPARE(box->text(), QString());
        QCOMPARE(HotKey(f), QStringLiteral("<absent>"));
        // Pasted text is shown in upper case, and not stored.
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        // Only typed keys write the setting; pasted text is shown in upper case but never stored.
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("AB"));
        QCOMPARE(HotKey(f), QStringLiteral("<absent>"));
        box->clear();
        // A character without a key code is refused with a beep.
        QTest::keyClick(box, Qt::Key_Adiaeresis, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUtf8("\xc3\xa4"),
                            Qt::NoModifier);
        QCOMPARE(box->text(), QString());
        QCOMPARE(HotKey(f), QStringLiteral("<absent>"));
        // At least one beep, because either of the two refused key events may produce it.
        QVERIFY(f.Beeps >= 1);
    }

    void startupEntryFollowsTheCheckBox() {
        SkipWhereTheEntryIsTheUsersOwn();
        CustomizerFixture f;
        auto* startup = f.Find<QCheckBox>("chkStartup");
        ShowOptionsPage(f);
        QVERIFY(!startup->isChecked());
        QVERIFY(!QFile::exists(EntryPath()));

        // The entry's Exec is the program in the folder. Its Path is the folder without the
        // trailing "/" that Folder() always ends with, which is what chop(1) removes.
        ClickBox(startup);
        QVERIFY(QFile::exists(EntryPath()));
        QMap<QString, QString> entry = EntryValues(EntryPath());
        QCOMPARE(entry.value("Exec"), f.Folder() + QStringLiteral("tikloom"));
        QString folder = f.Folder();
        folder.chop(1);
        QCOMPARE(entry.value("Path"), folder);
        QCOMPARE(entry.value("Name"), QStringLiteral("Tikloom"));

        // Unchecking deletes the entry file instead of leaving it disabled.
        ClickBox(startup);
        QVERIFY(!QFile::exists(EntryPath()));
    }

    void showingThePageRewritesAnExistingEntry() {
        SkipWhereTheEntryIsTheUsersOwn();
        // The old entry is made before the fixture exists, in the autostart folder under
        // ConfigHome, where the form looks because XDG_CONFIG_HOME points there.
        QVERIFY(QDir().mkpath(ConfigHome.path() + QStringLiteral("/autostart")));
        QFile old(EntryPath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[Desktop Entry]\nType=Application\nName=Tikloom\nExec=/old/place/tikloom\n");
        old.close();

        CustomizerFixture f;
        auto* startup = f.Find<QCheckBox>("chkStartup");
        QVERIFY(!startup->isChecked()); // not looked at before the page shows
        QCOMPARE(EntryValues(EntryPath()).value("Exec"), QStringLiteral("/old/place/tikloom"));
        ShowOptionsPage(f);
        QVERIFY(startup->isChecked());
        QCOMPARE(EntryValues(EntryPath()).value("Exec"), f.Folder() + QStringLiteral("tikloom"));

        // Gone while the box was checked: the next showing clears the box.
        QVERIFY(QFile::remove(EntryPath()));
        // A second showing looks at the entry again; once the file is gone, the box is cleared and
        // nothing is recreated.
        ShowOptionsPage(f);
        QVERIFY(!startup->isChecked());
        QVERIFY(!QFile::exists(EntryPath()));
    }

    void folderAndWebButtonsOpenTheirAddresses() {
        UrlCatcher catcher;
        // Routes QDesktopServices::openUrl for file and https addresses to the catcher instead of
        // a real program.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        CustomizerFixture f;
        QTest::mouseClick(f.Find<QPushButton>("cmdOpenThemeFolder"), Qt::LeftButton);
        auto* web = f.Find<QToolButton>("sbAboutWebsite");
        // The web button has an address only after ShowHomePage. It is checked on a shown page,
        // because widgets on a hidden tab are never isVisible.
        f.Form().ShowHomePage(QStringLiteral("https://home.example/"));
        ShowOptionsPage(f);
        QVERIFY(web->isVisible());
        QTest::mouseClick(web, Qt::LeftButton);
        // Both handlers are removed before the comparisons, so a failed comparison cannot leave
        // them set for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

        QCOMPARE(catcher.Opened.size(), 2);
        QCOMPARE(catcher.Opened[0], QUrl::fromLocalFile(f.Folder() + QStringLiteral("Themes/")));
        QCOMPARE(catcher.Opened[1], QUrl(QStringLiteral("https://home.example/")));
        QVERIFY(f.Messages.isEmpty());
    }

    void withoutAHomePageTheWebButtonIsHidden() {
        CustomizerFixture f;
        // Shown first, so isVisible reflects the page itself and not a hidden tab.
        ShowOptionsPage(f);
        if (!QStringLiteral(TIKLOOM_HOME_PAGE).isEmpty())
            QSKIP("this build names a home page");
        QVERIFY(!f.Find<QToolButton>("sbAboutWebsite")->isVisible());
        QVERIFY(!f.Find<QLabel>("lblAboutWebsiteLabel")->isVisible());
        QVERIFY(f.Find<QLabel>("lblAboutAppName")->isVisible());
    }

    void folderThatCannotBeOpenedIsNamedToTheUser() {
        CustomizerFixture f;
        QList<QUrl> tried;
        // The hook replaces the desktop call; returning false makes each open fail.
        f.Form().Hooks.openUrl = [&tried](const QUrl& url) {
            tried << url;
            return false; // no program for folders
        };
        QTest::mouseClick(f.Find<QPushButton>("cmdOpenThemeFolder"), Qt::LeftButton);
        QCOMPARE(tried.size(), 1);
        QCOMPARE(f.Messages.size(), 1);
        QCOMPARE(f.Messages[0].caption, QStringLiteral("Error"));
        // The folder as the system writes paths.
        QVERIFY2(f.Messages[0].text.contains(
                     QDir::toNativeSeparators(f.Folder() + QStringLiteral("Themes/"))),
                 qPrintable(f.Messages[0].text));

        // A failed website open is reported the same way, with the address in the message.
        f.Form().ShowHomePage(QStringLiteral("https://home.example/"));
        ShowOptionsPage(f);
        QTest::mouseClick(f.Find<QToolButton>("sbAboutWebsite"), Qt::LeftButton);
        QCOMPARE(f.Messages.size(), 2);
        QVERIFY(f.Messages[1].text.contains(QStringLiteral("https://home.example/")));
    }

    void failedLanguageWriteNamesTheFileAndStopsThere() {
        CustomizerFixture f;
        f.WriteFile(QStringLiteral("DEU.lng"), "[Language]\nLangName=Deutsch\n[MainTab]\n"
                                               "Theme=Design\n");
        // Building the form creates the settings file, which is then replaced by a folder of the
        // same name.
        f.Form();
        // A folder where the settings file should be: every write fails.
        QVERIFY(QFile::remove(f.SettingsPath()));
        QVERIFY(QDir().mkdir(f.SettingsPath()));
        auto* combo = f.Find<QComboBox>("cbLanguage");
        // Only the index is set, and the handler is called directly below, so its exception
        // reaches this try instead of going through signal dispatch.
        combo->setCurrentIndex(1);
        try {
            f.Form().cbLanguageChange();
            QFAIL("no error raised");
        } catch (const tikloom::ProfileWriteError& error) {
            QVERIFY2(QString::fromUtf8(error.what())
                         .contains(QDir::toNativeSeparators(f.SettingsPath())),
                     error.what());
        }
        // The file name is already taken when the write fails, but the captions stay English and
        // the clock hears nothing.
        QCOMPARE(f.Form().LanguageFileName, QStringLiteral("DEU.lng"));
        QCOMPARE(f.ClockNotifications, 0);
        QCOMPARE(f.Find<QTabWidget>("pageMain")->tabText(0), QStringLiteral("Theme"));
    }

private:
    // The autostart entry under the config home that initTestCase points at ConfigHome.
    QString EntryPath() const {
        return ConfigHome.path() + QStringLiteral("/autostart/Tikloom.desktop");
    }

    // Shared by all tests in this object; cleanup removes the entry between them.
    QTemporaryDir ConfigHome;
};

// Runs each private slot in order. The .moc include serves the two Q_OBJECT classes defined in
// this file.
QTEST_MAIN(TestOptionsPage)
#include "test_options_page.moc"
