/*
 * Builds the two modal, stay-on-top dialogs of a clock's menu, each titled with the menu item's
 * text. AskTimeZone lists local time first, with an empty id kept in Qt::UserRole, then every
 * entry of ZoneEntries, and narrows the list as the search line changes. It returns the id of the
 * selected entry only if that entry is still shown. AskCaption offers one editable line,
 * prefilled, and returns it flattened to one line.
 */
#include "clock/platform/clock_dialogs.h"

#include "clock/core/time/zone_list.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tikloom {

namespace {

constexpr int kZoneListWidth = 360;
constexpr int kZoneListHeight = 420;

// A menu item's text as a title: without its access letter ("&T", "(&T)")
// and the dots that say a dialog follows.
QString TitleOf(const QString& menuText) {
    QString title = menuText;
    // The parenthesised letter goes before any lone '&', or "(&T)" would leave "(T)". For example,
    // "Zone (&T)..." gives "Zone ..." here, then "Zone " once the dots go, then "Zone" after
    // trimming.
    title.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    title.remove(QLatin1Char('&'));
    title.remove(QRegularExpression(QStringLiteral("(\\.\\.\\.|\u2026)$")));
    return title.trimmed();
}

// Shows the entries that match what is typed; the current one stays
// selected while it matches, else the first shown is.
void Filter(QListWidget* list, const QString& typed) {
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        // The local-time entry has an empty id, so it is matched on its shown text; zone entries
        // are matched by ZoneMatches.
        const QString id = item->data(Qt::UserRole).toString();
        const bool shown =
            typed.trimmed().isEmpty() ||
            (id.isEmpty() ? item->text().contains(typed.trimmed(), Qt::CaseInsensitive)
                          : ZoneMatches(id, typed));
        item->setHidden(!shown);
        if (shown && firstShown == nullptr)
            firstShown = item;
    }
    QListWidgetItem* current = list->currentItem();
    // If nothing matches, the hidden current item stays current, and AskTimeZone then returns none
    // even when OK is pressed.
    if ((current == nullptr || current->isHidden()) && firstShown != nullptr)
        list->setCurrentItem(firstShown);
}

} // namespace

std::optional<QString> AskTimeZone(const QString& menuText, const QString& localTime,
                                   const QString& current) {
    QDialog dialog;
    dialog.setWindowTitle(TitleOf(menuText));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(&dialog);
    auto* search = new QLineEdit(&dialog);
    search->setClearButtonEnabled(true);
    auto* list = new QListWidget(&dialog);
    list->setMinimumSize(kZoneListWidth, kZoneListHeight);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(search);
    layout->addWidget(list);
    layout->addWidget(buttons);

    auto* local = new QListWidgetItem(localTime, list);
    local->setData(Qt::UserRole, QString());
    // Local time is made current first, so it stays selected when no entry's id equals current.
    list->setCurrentItem(local);
    for (const ZoneEntry& entry : ZoneEntries(QDateTime::currentMSecsSinceEpoch())) {
        auto* item = new QListWidgetItem(entry.Label, list);
        item->setData(Qt::UserRole, entry.Id);
        if (entry.Id == current)
            list->setCurrentItem(item);
    }
    list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);

    QObject::connect(search, &QLineEdit::textChanged, list,
                     [list](const QString& typed) { Filter(list, typed); });
    // Activating an entry (double-click or Enter) accepts at once, the same as OK.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The search line has the focus, so typing filters the list straight away.
    search->setFocus();
    // A selection hidden by the filter counts as no choice.
    if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr ||
        list->currentItem()->isHidden())
        return std::nullopt;
    return list->currentItem()->data(Qt::UserRole).toString();
}

std::optional<QString> AskCaption(const QString& menuText, const QString& current,
                                  const QString& suggested) {
    QInputDialog dialog;
    dialog.setWindowTitle(TitleOf(menuText));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The label shows sample format codes as a hint for the caption.
    dialog.setLabelText(QStringLiteral("%H:%M  %#x  %A ..."));
    dialog.setTextValue(current.isEmpty() ? suggested : current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // One line of text: the settings file keeps it as a value.
    QString caption = dialog.textValue();
    // Control characters, newlines and tabs included, become spaces: "A\tB\n" gives "A B ", which
    // is trimmed to "A B".
    caption.replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")), QStringLiteral(" "));
    return caption.trimmed();
}

} // namespace tikloom
