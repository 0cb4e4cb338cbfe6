// Loading a theme file into the editor's controls and writing them back, key
// by key in the order of the theme key table.
#include "customizer/form/TTikloomCustomizer.h"

#include "common/profile/profile_file.h"
#include "customizer/form/paint_box.h"
#include "customizer/helpers/profile_write.h"
#include "customizer/helpers/theme_color.h"
#include "customizer/helpers/theme_key_table.h"
#include "ui_TTikloomCustomizer.h"

#include <algorithm>

namespace tikloom {

namespace {

QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

// Looks up a control of the form by the object name the theme key table gives. Q_ASSERT stops a
// debug build when no child of that name and type exists.
template <typename Control> Control* Find(const QWidget* form, const char* name) {
    auto* control = form->findChild<Control*>(Latin(name));
    Q_ASSERT(control);
    return control;
}

// Limits of what the user may type; a longer text from a file is shown whole,
// so that saving does not cut it.
constexpr int kThemeNameLimit = 40;
constexpr int kCaptionTextLimit = 128;

// QLineEdit::setText cuts a text to maxLength, so the limit is raised to the text's length first.
// For example, a 55-character theme name under a limit of 40 gets maxLength 55 and is shown whole.
// The raised limit stays until the next call.
void ShowWhole(QLineEdit* box, int typingLimit, const QString& text) {
    box->setMaxLength(std::max(typingLimit, static_cast<int>(text.size())));
    box->setText(text);
}

QString FlagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void TTikloomCustomizer::LoadEditorTheme() {
    // Row -1 means no entry is selected; the editor then keeps what it shows.
    const int row = ui->lbThemeList->currentRow();
    if (row < 0)
        return;
    // Row 0 is the default theme, which is kept as an empty name.
    CurrentThemeName = row == 0 ? QString() : ui->lbThemeList->item(row)->text();
    ShowWhole(ui->txtThemeName, kThemeNameLimit, CurrentThemeName);

    // This is the user's file when it exists, otherwise the shipped one, so a shipped theme loads
    // before any copy of it is saved.
    const QString file = ThemeFilePath(CurrentThemeName);
    for (const ThemeKeyRow& key : ThemeKeyTable()) {
        const QString section = Latin(key.section);
        const QString name = Latin(key.key);
        // The readers run only inside the case that calls them, so each key is read once, as a
        // number or as text. A missing key yields the row's own absent value.
        auto readInt = [&] {
            return ReadProfileIntCustomizer(file, section, name, key.absentNumber);
        };
        auto readText = [&] {
            return ReadProfileString(file, section, name, Latin(key.absentText),
                                     kCustomizerTextCapacity);
        };
        switch (key.kind) {
        case ThemeKeyKind::ImagePath:
            Find<PaintBox>(this, key.control)->SetImagePath(readText());
            break;
        case ThemeKeyKind::Flag:
            // A change of state runs the box's handler, as a click would.
            Find<QCheckBox>(this, key.control)->setChecked(readInt() != 0);
            break;
        // Both radio buttons are set explicitly; a nonzero value selects the image hands.
        case ThemeKeyKind::HandsType: {
            const bool image = readInt() != 0;
            Find<QRadioButton>(this, key.control)->setChecked(image);
            Find<QRadioButton>(this, key.secondControl)->setChecked(!image);
            break;
        }
        case ThemeKeyKind::Number:
            Find<QSpinBox>(this, key.control)->setValue(readInt());
            break;
        case ThemeKeyKind::Color: {
            // One text holds the colour and its alpha; the alpha is shown as a transparency in the
            // row's second spin box.
            const ThemeColor color = ParseThemeColor(readText());
            SetPanelColor(Find<QWidget>(this, key.control), color.rgb);
            Find<QSpinBox>(this, key.secondControl)->setValue(TransparencyFromAlpha(color.alpha));
            break;
        }
        case ThemeKeyKind::FontName: {
            auto* panel = Find<QWidget>(this, key.control);
            // The name row keeps the panel's current size and the size row keeps its family. This
            // way the two rows build one font in either table order.
            SetPanelFontValues(panel, readText(), PanelFontPoints(panel));
            break;
        }
        case ThemeKeyKind::FontSize: {
            auto* panel = Find<QWidget>(this, key.control);
            SetPanelFontValues(panel, PanelFontFamily(panel), FontPointsFromStored(readInt()));
            break;
        }
        case ThemeKeyKind::Text:
            ShowWhole(Find<QComboBox>(this, key.control)->lineEdit(), kCaptionTextLimit,
                      readText());
            break;
        case ThemeKeyKind::TransparencyLimit:
            Find<QSpinBox>(this, key.control)->setValue(PositionFromTransparencyLimit(readInt()));
            break;
        }
    }
    // The previews are redrawn once, after every image slot and switch has been set.
    RedrawPreviews();
    UpdateThemeButtons();
}

void TTikloomCustomizer::SaveEditorTheme() {
    // Saving always goes to the user's theme folder, even when the theme was loaded from the
    // shipped file.
    const QString file = UserThemeFilePath(CurrentThemeName);
    for (const ThemeKeyRow& key : ThemeKeyTable()) {
        QString value;
        switch (key.kind) {
        case ThemeKeyKind::ImagePath:
            value = Find<PaintBox>(this, key.control)->ImagePath();
            break;
        case ThemeKeyKind::Flag:
            value = FlagText(Find<QCheckBox>(this, key.control)->isChecked());
            break;
        case ThemeKeyKind::HandsType:
            // Only the first radio button is stored; 1 means image hands, as on loading.
            value = FlagText(Find<QRadioButton>(this, key.control)->isChecked());
            break;
        case ThemeKeyKind::Number:
            value = QString::number(Find<QSpinBox>(this, key.control)->value());
            break;
        case ThemeKeyKind::Color:
            value = FormatThemeColor(PanelColor(Find<QWidget>(this, key.control)),
                                     Find<QSpinBox>(this, key.secondControl)->value());
            break;
        case ThemeKeyKind::FontName:
            value = PanelFontFamily(Find<QWidget>(this, key.control));
            break;
        case ThemeKeyKind::FontSize:
            value = QString::number(
                StoredFromFontPoints(PanelFontPoints(Find<QWidget>(this, key.control))));
            break;
        case ThemeKeyKind::Text:
            // The combo box's current text is what its line edit holds, which can be longer than
            // the typing limit.
            value = Find<QComboBox>(this, key.control)->currentText();
            break;
        case ThemeKeyKind::TransparencyLimit:
            // This is the inverse of the load step, turning the spin box position back into the
            // stored limit.
            value = QString::number(
                TransparencyLimitFromPosition(Find<QSpinBox>(this, key.control)->value()));
            break;
        }
        WriteProfileOrThrow(file, Latin(key.section), Latin(key.key), value);
    }
}

} // namespace tikloom
