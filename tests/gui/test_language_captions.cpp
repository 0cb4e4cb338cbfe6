// The customizer's captions from the language files: English defaults with
// their suffixes, partial and empty translations, switching languages, the
// character set, and the shipped translations fitting the fixed layout.
#include "common/profile/profile_file.h"
#include "customizer/helpers/caption_tables.h"
#include "support/customizer_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using tikloom::CaptionRow;
using tikloom::CaptionRows;

namespace {

// Pixels added to a push button's text width in FitProblem, used in place of the button's size
// hint.
constexpr int kButtonTextMargins = 8;

// Walks up the parents to the nearest QTabWidget and stops there, without looking further out. It
// returns that widget only when the control is one of its pages. A label inside a page finds the
// page's QTabWidget, but indexOf gives -1, so it gets nullptr and is treated as an ordinary
// control.
QTabWidget* TabsHolding(QWidget* page) {
    for (QWidget* w = page->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs->indexOf(page) >= 0 ? tabs : nullptr;
    }
    return nullptr;
}

// The caption a control shows: a page's tab title, a group's title, a text.
QString CaptionOf(QWidget* control) {
    // Tried first, so a tab page reports its tab title even if it is also a group or a label.
    if (QTabWidget* tabs = TabsHolding(control))
        return tabs->tabText(tabs->indexOf(control));
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    // A placeholder that no table row uses, so a control of another kind makes the caption
    // comparison fail and shows its name.
    return QStringLiteral("<no caption>");
}

// The suffix is always appended. The form keeps it even when a translation replaces the default,
// which is why an emptied value still shows ":" or "...".
QString English(const CaptionRow& row) {
    return QString::fromLatin1(row.englishDefault) + QString::fromLatin1(row.suffix);
}

// Every control of the table shows its English caption, except the rows of
// the sections listed in translated.
void VerifyEnglishExcept(CustomizerFixture& f, const QStringList& translatedSections = {}) {
    // Rows whose section is listed are skipped whole. Translated rows are checked only by the
    // test's own comparisons.
    for (const CaptionRow& row : CaptionRows()) {
        if (translatedSections.contains(QString::fromLatin1(row.section)))
            continue;
        for (const QString& name : row.controls) {
            // findChild searches the whole widget tree by object name, so nested pages are found
            // too. The QVERIFY2 message names the control that is missing.
            QWidget* control = f.Form().findChild<QWidget*>(name);
            QVERIFY2(control != nullptr, qPrintable(name));
            QCOMPARE(CaptionOf(control), English(row));
        }
    }
}

QString Caption(CustomizerFixture& f, const char* name) {
    return CaptionOf(f.Find<QWidget>(name));
}

// Copies a translation from the source tree's data/lang folder into the program folder under the
// same name. The folder prefix is joined to the literal by the preprocessor. If the file is
// absent, qFatal ends the whole test run rather than failing one test.
void CopyShippedLanguage(CustomizerFixture& f, const QString& name) {
    QFile file(QStringLiteral(TIKLOOM_SOURCE_DIR "/data/lang/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing shipped language file %s", qPrintable(name));
    f.WriteFile(name, file.readAll());
}

// findText matches exactly and with case. setCurrentIndex alone never emits activated, which Qt
// sends only for a user's pick, so it is emitted by hand to run the form's handler as a user's
// choice would.
void ChooseLanguage(CustomizerFixture& f, const QString& label) {
    auto* combo = f.Find<QComboBox>("cbLanguage");
    const int index = combo->findText(label);
    QVERIFY2(index >= 0, qPrintable(label));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Texts that no language file changes.
void VerifyFixedTexts(CustomizerFixture& f) {
    // Checked again after a language switch, so a language file that touched any of these texts
    // would show here.
    QCOMPARE(f.Form().windowTitle(), QStringLiteral("Tikloom Customizer"));
    QCOMPARE(Caption(f, "chkAltKey"), QStringLiteral("Alt"));
    QCOMPARE(Caption(f, "chkCtrlKey"), QStringLiteral("Ctrl"));
    QCOMPARE(Caption(f, "chkShiftKey"), QStringLiteral("Shift"));
    QCOMPARE(Caption(f, "chkWinKey"), QStringLiteral("Win"));
    QCOMPARE(Caption(f, "grpAbout"), QStringLiteral("About"));
    QCOMPARE(Caption(f, "lblAboutWebsiteLabel"), QStringLiteral("Website:"));
    QCOMPARE(f.Find<QComboBox>("cbLanguage")->itemText(0), QStringLiteral("(Default)"));
}

} // namespace

class TestLanguageCaptions : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test. LC_ALL and LC_MESSAGES take precedence over LANG, so they are
    // cleared to let LANG alone choose the locale. Setting XDG_CONFIG_HOME here means the fixture
    // leaves it alone, and anything written under the config home lands in ConfigHome.
    void initTestCase() {
        // An English user whose locale has no language file here.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "en_US.UTF-8");
        QVERIFY(ConfigHome.isValid());
        qputenv("XDG_CONFIG_HOME", ConfigHome.path().toUtf8());
    }

    void withoutLanguageFilesEveryCaptionIsEnglishWithItsSuffix() {
        CustomizerFixture f;
        VerifyEnglishExcept(f);
        // Literal comparisons for a sample of rows, pinning their exact text beyond the table
        // walk.
        QCOMPARE(Caption(f, "lblCaptionLanguage"), QStringLiteral("Language :"));
        QCOMPARE(Caption(f, "lblShadowTransparency"), QStringLiteral("Transparency (%):"));
        QCOMPARE(Caption(f, "lblNumbersRadius"), QStringLiteral("Radius (%):"));
        QCOMPARE(Caption(f, "lblClockRadius"), QStringLiteral("Radius:"));
        QCOMPARE(Caption(f, "cmdHandsImageOpen"), QStringLiteral("Open..."));
        // The ampersand stays because CaptionOf reads the raw tab text, mnemonic marker included.
        QCOMPARE(Caption(f, "tabThemeOthers"), QStringLiteral("&Others"));
        VerifyFixedTexts(f);
        QCOMPARE(f.Form().LanguageFileName, QString());
    }

    void fileWithOnlyMainTabTranslatesOnlyTheTabs() {
        CustomizerFixture f;
        // Only [MainTab] is present, so every other section must fall back to English.
        f.WriteFile(QStringLiteral("Tabs.lng"), "[MainTab]\nTheme=Thema\nOptions=Einstellungen\n");
        f.WriteSettings("[Locale]\nLanguage=Tabs.lng\n");
        QCOMPARE(Caption(f, "tabTheme"), QStringLiteral("Thema"));
        QCOMPARE(Caption(f, "tabOptions"), QStringLiteral("Einstellungen"));
        VerifyEnglishExcept(f, {QStringLiteral("MainTab")});
        QCOMPARE(f.Form().LanguageFileName, QStringLiteral("Tabs.lng"));
    }

    void emptyValueShowsOnlyTheSuffix() {
        CustomizerFixture f;
        // The three keys are set to empty. Labels keep only ":", the Open button keeps "...", and
        // Save has no suffix, so it ends up blank. Top has no key in the file and stays English.
        f.WriteFile(QStringLiteral("Empty.lng"), "[ThemeSheet]\nLeft=\nOpen=\nSave=\n");
        f.WriteSettings("[Locale]\nLanguage=Empty.lng\n");
        for (const char* name :
             {"lblBackgroundImageLeft", "lblClockCenterX", "lblCaptionLeft", "lblShadowOffsetX"})
            QCOMPARE(Caption(f, name), QStringLiteral(":"));
        QCOMPARE(Caption(f, "cmdMaskImageOpen"), QStringLiteral("..."));
        QCOMPARE(Caption(f, "cmdSaveTheme"), QString());
        QCOMPARE(Caption(f, "lblBackgroundImageTop"), QStringLiteral("Top:"));
    }

    void missingStoredFileGivesEnglish() {
        CustomizerFixture f;
        // DEU.lng is present but neither stored nor chosen by the en_US locale, so it must not be
        // used. The combo box falls back to index 0, "(Default)".
        CopyShippedLanguage(f, QStringLiteral("DEU.lng"));
        f.WriteSettings("[Locale]\nLanguage=Gone.lng\n");
        VerifyEnglishExcept(f);
        QCOMPARE(f.Find<QComboBox>("cbLanguage")->currentIndex(), 0);
    }

    void switchingFromGermanToDefaultRestoresEnglish() {
        CustomizerFixture f;
        CopyShippedLanguage(f, QStringLiteral("DEU.lng"));
        f.WriteSettings("[Locale]\nLanguage=DEU.lng\n");
        // A sample of German captions across both pages, with the combo box showing the file's
        // language name.
        QCOMPARE(Caption(f, "tabOptions"), QStringLiteral("Optionen"));
        QCOMPARE(Caption(f, "lblHourHandHeadLength"), QStringLiteral("Länge vorn (%):"));
        QCOMPARE(Caption(f, "lblCaptionFormat"), QStringLiteral("Format :"));
        QCOMPARE(f.Find<QComboBox>("cbLanguage")->currentText(), QStringLiteral("Deutsch"));
        VerifyFixedTexts(f);

        // Choosing "(Default)" must undo every German caption, not only the ones checked above.
        ChooseLanguage(f, QStringLiteral("(Default)"));
        VerifyEnglishExcept(f);
        VerifyFixedTexts(f);
        QCOMPARE(f.Form().LanguageFileName, QString());
        // The key stays present with an empty value. The "?" default tells an absent key from an
        // empty one.
        QVERIFY(tikloom::ProfileKeyExists(f.SettingsPath(), QStringLiteral("Locale"),
                                          QStringLiteral("Language")));
        QCOMPARE(tikloom::ReadProfileString(f.SettingsPath(), QStringLiteral("Locale"),
                                            QStringLiteral("Language"), QStringLiteral("?"), 256),
                 QString());
        // Each language choice notifies the clock exactly once; the second choice below brings the
        // count to 2.
        QCOMPARE(f.ClockNotifications, 1);
        // The list itself stays as it was.
        QCOMPARE(f.Find<QComboBox>("cbLanguage")->count(), 2);

        ChooseLanguage(f, QStringLiteral("Deutsch"));
        QCOMPARE(Caption(f, "grpShortcutKeys"),
                 QStringLiteral("&Tastenkürzel (Neustart erforderlich)"));
        QCOMPARE(f.ClockNotifications, 2);
    }

    // With LANG ja_JP, the two-letter file JP.lng is used when it is alone, and the three-letter
    // JPN.lng wins when both exist. Each block ends its fixture, so each case starts from a fresh
    // folder.
    void localeChoosesThreeLettersThenTwo() {
        qputenv("LANG", "ja_JP.UTF-8");
        {
            CustomizerFixture f;
            f.WriteFile(QStringLiteral("JP.lng"), "[MainTab]\nTheme=Two\n");
            QCOMPARE(Caption(f, "tabTheme"), QStringLiteral("Two"));
        }
        {
            CustomizerFixture f;
            f.WriteFile(QStringLiteral("JP.lng"), "[MainTab]\nTheme=Two\n");
            f.WriteFile(QStringLiteral("JPN.lng"), "[MainTab]\nTheme=Three\n");
            QCOMPARE(Caption(f, "tabTheme"), QStringLiteral("Three"));
        }
        // Restores the locale that initTestCase set, for the tests that run after this one.
        qputenv("LANG", "en_US.UTF-8");
    }

    // The Charset key decides how the bytes are decoded. The test also checks that the About
    // group's font has not changed by the end.
    void shiftJisFileIsDecodedByItsCharset() {
        CustomizerFixture f;
        // [MainTab] Theme = "テーマ" in Shift_JIS.
        f.WriteFile(QStringLiteral("SJ.lng"),
                    "[Language]\nCharset=128\n[MainTab]\nTheme=\x83\x65\x81\x5b\x83\x7d\n");
        f.WriteSettings("[Locale]\nLanguage=SJ.lng\n");
        const QFont aboutBefore = f.Find<QGroupBox>("grpAbout")->font();
        QCOMPARE(Caption(f, "tabTheme"), QString::fromUtf8("\xe3\x83\x86\xe3\x83\xbc\xe3\x83\x9e"));
        QCOMPARE(f.Find<QGroupBox>("grpAbout")->font(), aboutBefore);
    }

    // The shipped translations fit the layout: no caption is wider than its
    // control, and no label's text runs into a control beside it.
    void shippedTranslationsFitTheLayout_data() {
        // One run of the layout test for each shipped file, with the row name in its failure
        // messages.
        QTest::addColumn<QString>("file");
        QTest::newRow("German") << QStringLiteral("DEU.lng");
        QTest::newRow("French") << QStringLiteral("FRA.lng");
        QTest::newRow("Japanese") << QStringLiteral("JPN.lng");
    }

    void shippedTranslationsFitTheLayout() {
        QFETCH(QString, file);
        CustomizerFixture f;
        CopyShippedLanguage(f, file);
        // Stores the copied file as the chosen language, so it is applied when the form is built.
        f.WriteSettings("[Locale]\nLanguage=" + file.toUtf8() + "\n");
        // Builds and shows the form before any geometry is read.
        f.Form();
        for (const CaptionRow& row : CaptionRows()) {
            for (const QString& name : row.controls) {
                QWidget* control = f.Form().findChild<QWidget*>(name);
                QVERIFY2(control != nullptr, qPrintable(name));
                // Tab pages take their width from the tab bar, not from a caption box, so they are
                // skipped.
                if (TabsHolding(control) != nullptr)
                    continue; // tabs size themselves
                QString problem = FitProblem(control);
                QVERIFY2(problem.isEmpty(), qPrintable(file + ": " + name + ": " + problem));
            }
        }
        // Pictures are named after the file's base name, so "DEU.lng" gives
        // customizer_DEU_theme0.png and so on. The verdict never depends on them.
        SavePictures(f, QFileInfo(file).baseName());
    }

private:
    // Why a control's caption does not fit, or empty when it does.
    static QString FitProblem(QWidget* control) {
        // Measured with the control's own font, so the font the language gives it is the one
        // checked.
        const QFontMetrics metrics(control->font());
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            // A group only needs its title plus a fixed 16 pixels to fit within its own width.
            const int needed = metrics.horizontalAdvance(group->title()) + 16;
            return needed > group->width() ? QStringLiteral("title too wide") : QString();
        }
        // Other controls start from the width their size hint asks for.
        int needed = control->sizeHint().width();
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            // A push button's size hint has a style minimum; the text needs only its margins.
            QString text = button->text();
            // Every '&' is removed, because mnemonic markers are not drawn.
            text.remove(QLatin1Char('&'));
            needed = metrics.horizontalAdvance(text) + kButtonTextMargins;
        }
        // Anything that is not a label must fit its own width, for example "text needs 130 of 120
        // pixels".
        if (!qobject_cast<QLabel*>(control)) {
            return needed > control->width() ? QStringLiteral("text needs %1 of %2 pixels")
                                                   .arg(needed)
                                                   .arg(control->width())
                                             : QString();
        }
        // A label's text may spill over its box only where nothing else lies.
        const QRect text(control->pos(), QSize(needed, control->height()));
        // Only widgets with the same parent are compared; controls in other containers are never
        // checked against the label.
        for (QObject* child : control->parentWidget()->children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            // Hidden siblings are skipped, since the text could never overlap them on screen.
            if (sibling == nullptr || sibling == control ||
                !sibling->isVisibleTo(&*control->window()))
                continue;
            if (text.intersects(sibling->geometry()))
                return QStringLiteral("text runs into ") + sibling->objectName();
        }
        return QString();
    }

    // Pictures of both pages and the theme sub-pages, to look at.
    static void SavePictures(CustomizerFixture& f, const QString& language) {
        // Before each grab, the main tabs return to index 0, where the theme sheets are; then each
        // sub-page is grabbed in turn. Index 1 is grabbed last, as the options picture.
        auto* main = f.Find<QTabWidget>("pageMain");
        auto* sheets = f.Find<QTabWidget>("pageThemeSettings");
        const QString folder = QStringLiteral(TIKLOOM_TEST_BINARY_DIR "/screenshots/");
        // mkpath creates any missing parent folders and succeeds if the folder already exists.
        QDir().mkpath(folder);
        for (int page = 0; page < sheets->count(); ++page) {
            main->setCurrentIndex(0);
            sheets->setCurrentIndex(page);
            f.Form().grab().save(
                folder + QStringLiteral("customizer_%1_theme%2.png").arg(language).arg(page));
        }
        main->setCurrentIndex(1);
        f.Form().grab().save(folder + QStringLiteral("customizer_%1_options.png").arg(language));
    }

    // One temporary config home for all the tests in this object. It is removed when the object is
    // destroyed at the end of the run.
    QTemporaryDir ConfigHome;
};

// Creates the application and runs each private slot in order. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestLanguageCaptions)
#include "test_language_captions.moc"
