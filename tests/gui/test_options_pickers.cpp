// The colour and font pickers behind the theme editor's panels.
#include "customizer/form/customizer_pickers.h"
#include "support/customizer_fixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QTest>
#include <QTimer>

using tikloom::TTikloomCustomizer;

// Qt's font dialog reads a style that Wine's list of the Linux machine's
// fonts does not have, and crashes in QFontDatabase::font.
#define SKIP_FONT_DIALOG_UNDER_WINE()                                                              \
    if (RunningUnderWine())                                                                        \
    QSKIP("Qt's font dialog crashes on Wine's font list")

namespace {

// The nine colour panels; colourDialogStartsOnThePanelAndSetsIt checks each one, so a colour panel
// not listed here is not covered by it.
const char* const kColorPanels[] = {
    "pnlBackgroundColor", "pnlHourHandColor",   "pnlMinHandColor",
    "pnlSecHandColor",    "pnlMajorTicksColor", "pnlMinorTicksColor",
    "pnlNumbersColor",    "pnlCaptionColor",    "pnlShadowColor"};
// The two font panels, each checked by chosenFontLosesItsStyle.
const char* const kFontPanels[] = {"pnlNumbersFont", "pnlCaptionFont"};

// Clicks the centre of the panel with the left button and no modifiers, which opens its picker.
// The tests assert right after this call, so it returns only after the runner or the modal dialog
// has finished.
void Click(QWidget* panel) {
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, panel->rect().center());
}

} // namespace

class TestOptionsPickers : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test. An empty runner drops the last test's lambda, whose by-reference
    // captures point at that test's locals, so a later click cannot reach them.
    void cleanup() { tikloom::SetPickerDialogRunner({}); }

    // For each colour panel, the dialog must open on the panel's colour, and an accepted dialog
    // must store the colour it ends on.
    void colourDialogStartsOnThePanelAndSetsIt() {
        CustomizerFixture f;
        for (const char* name : kColorPanels) {
            QWidget* panel = f.Find<QWidget>(name);
            QVERIFY2(panel != nullptr, name);
            // This colour is unlike the defaults, so matching it in offered shows the dialog was
            // seeded from the panel.
            TTikloomCustomizer::SetPanelColor(panel, QColor(10, 20, 30));
            QColor offered;
            // The runner takes the place of the modal exec. It gets the prepared dialog, changes
            // it as a user would, and returns the result code the picker acts on.
            tikloom::SetPickerDialogRunner([&](QDialog& dialog) {
                // A dynamic_cast to a reference throws std::bad_cast if the picker built some
                // other dialog, which fails the test.
                auto& colours = dynamic_cast<QColorDialog&>(dialog);
                offered = colours.currentColor();
                colours.setCurrentColor(QColor(200, 100, 50));
                return int(QDialog::Accepted);
            });
            Click(panel);
            QCOMPARE(offered, QColor(10, 20, 30));
            QCOMPARE(TTikloomCustomizer::PanelColor(panel), QColor(200, 100, 50));
        }
    }

    // Rejected must win over the dialog's final colour: the panel keeps 1,2,3 although the dialog
    // was moved to green.
    void cancelledColourDialogChangesNothing() {
        CustomizerFixture f;
        QWidget* panel = f.Find<QWidget>("pnlShadowColor");
        TTikloomCustomizer::SetPanelColor(panel, QColor(1, 2, 3));
        tikloom::SetPickerDialogRunner([](QDialog& dialog) {
            dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::green);
            return int(QDialog::Rejected);
        });
        Click(panel);
        QCOMPARE(TTikloomCustomizer::PanelColor(panel), QColor(1, 2, 3));
    }

    // Only the family and point size of the chosen font are kept. Bold, italic and underline are
    // dropped from the stored font and from the panel widget's own font.
    void chosenFontLosesItsStyle() {
        SKIP_FONT_DIALOG_UNDER_WINE();
        CustomizerFixture f;
        for (const char* name : kFontPanels) {
            QWidget* panel = f.Find<QWidget>(name);
            QVERIFY2(panel != nullptr, name);
            // Seeds the panel so the test can check the dialog opens on DejaVu Sans at 9 points.
            TTikloomCustomizer::SetPanelFont(panel, QFont(QStringLiteral("DejaVu Sans"), 9));
            QFont offered;
            tikloom::SetPickerDialogRunner([&](QDialog& dialog) {
                auto& fonts = dynamic_cast<QFontDialog&>(dialog);
                offered = fonts.currentFont();
                // The constructor sets bold weight and italic, and the next line adds underline,
                // so all three style flags are on when the dialog is accepted.
                QFont chosen(QStringLiteral("DejaVu Serif"), 14, QFont::Bold, true);
                chosen.setUnderline(true);
                fonts.setCurrentFont(chosen);
                return int(QDialog::Accepted);
            });
            Click(panel);
            QCOMPARE(offered.family(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(offered.pointSize(), 9);
            const QFont result = TTikloomCustomizer::PanelFont(panel);
            QCOMPARE(result.family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(result.pointSize(), 14);
            QVERIFY(!result.bold());
            QVERIFY(!result.italic());
            QVERIFY(!result.underline());
            // panel->font() is the widget's own font, separate from PanelFont, and it must not
            // turn bold either.
            QVERIFY(!panel->font().bold());
        }
    }

    // A stored face that is not installed, with size 0, must be saved back unchanged after the
    // dialog is accepted without edits. It is replaced only once the dialog is set to another
    // face.
    void fontNotInstalledIsKeptUnlessAnotherIsPicked() {
        SKIP_FONT_DIALOG_UNDER_WINE();
        CustomizerFixture f;
        f.WriteTheme(QStringLiteral("t"),
                     "[Font]\nCaptionFontName=No Such Face Installed\nCaptionFontSize=0\n");
        f.WriteSettings("[Theme]\nFileName=t.tkm\n");
        QWidget* panel = f.Find<QWidget>("pnlCaptionFont");
        bool effectsShown = true;
        // OK without a change: the dialog offers its fallback face, which is not stored.
        tikloom::SetPickerDialogRunner([&](QDialog& dialog) {
            // Starts false, so it ends true only if some check box inside the dialog is visible to
            // it. The test requires that none is.
            effectsShown = false;
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                effectsShown = effectsShown || box->isVisibleTo(&dialog);
            return int(QDialog::Accepted);
        });
        Click(panel);
        QVERIFY(!effectsShown);
        // Saving straight after the unchanged dialog shows what the accept stored.
        f.Form().cmdSaveThemeClick();
        QByteArray saved = CustomizerFixture::ReadFile(f.ThemePath(QStringLiteral("t")));
        QVERIFY2(saved.contains("CaptionFontName=No Such Face Installed"), saved.constData());
        QVERIFY2(saved.contains("CaptionFontSize=0"), saved.constData());

        // A face the user picks replaces it.
        tikloom::SetPickerDialogRunner([](QDialog& dialog) {
            dynamic_cast<QFontDialog&>(dialog).setCurrentFont(
                QFont(QStringLiteral("DejaVu Serif"), 14));
            return int(QDialog::Accepted);
        });
        // Size 14 points is saved as 140, since stored sizes are in tenths of a point (85 reads as
        // 8 in the theme editor tests).
        Click(panel);
        f.Form().cmdSaveThemeClick();
        saved = CustomizerFixture::ReadFile(f.ThemePath(QStringLiteral("t")));
        QVERIFY2(saved.contains("CaptionFontName=DejaVu Serif"), saved.constData());
        QVERIFY2(saved.contains("CaptionFontSize=140"), saved.constData());
    }

    // As with colours, a rejected dialog keeps DejaVu Sans 11 even though the dialog was moved to
    // Serif 20.
    void cancelledFontDialogChangesNothing() {
        SKIP_FONT_DIALOG_UNDER_WINE();
        CustomizerFixture f;
        QWidget* panel = f.Find<QWidget>("pnlCaptionFont");
        TTikloomCustomizer::SetPanelFont(panel, QFont(QStringLiteral("DejaVu Sans"), 11));
        tikloom::SetPickerDialogRunner([](QDialog& dialog) {
            dynamic_cast<QFontDialog&>(dialog).setCurrentFont(
                QFont(QStringLiteral("DejaVu Serif"), 20));
            return int(QDialog::Rejected);
        });
        Click(panel);
        QCOMPARE(TTikloomCustomizer::PanelFont(panel).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(TTikloomCustomizer::PanelFont(panel).pointSize(), 11);
    }

    // The real dialog, closed by a timer, as a user cancelling it.
    void realColourDialogCanBeCancelled() {
        CustomizerFixture f;
        QWidget* panel = f.Find<QWidget>("pnlCaptionColor");
        TTikloomCustomizer::SetPanelColor(panel, QColor(5, 6, 7));
        bool seen = false;
        // Fires 50 ms later, inside the modal loop the click starts. It finds the visible colour
        // dialog among the top-level widgets, records whether it opened on the panel's colour, and
        // rejects it so Click returns.
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QColorDialog*>(w); dialog && dialog->isVisible()) {
                    seen = dialog->currentColor() == QColor(5, 6, 7);
                    dialog->reject();
                }
            }
        });
        // No runner is set in this test, so the click opens the real dialog.
        Click(panel);
        // If no colour dialog was shown, Click returns before the timer fires, so seen stays
        // false.
        QVERIFY(seen);
        QCOMPARE(TTikloomCustomizer::PanelColor(panel), QColor(5, 6, 7));
    }
};

// Creates the QApplication the widgets need and runs each private slot in turn, calling cleanup
// after each.
QTEST_MAIN(TestOptionsPickers)
#include "test_options_pickers.moc"
