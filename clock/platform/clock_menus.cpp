/*
 * Holds a clock's context menu and a tray menu, and turns each choice into a signal for the owner
 * to carry out. Both menus start with the texts LoadMenuTexts gives for an empty name, until
 * ApplyTexts relabels them. The tray menu first shows only Restore and Exit. After
 * MakeTrayMenuWhole, ShowMinimized swaps Restore and Minimize, and ShowMoveTargets replaces the
 * single Move item with one item per clock. The owner reports size, theme list and clock role
 * through the Show methods.
 */
#include "clock/platform/clock_menus.h"

#include "clock/core/rules/size_rules.h"

#include <QActionGroup>
#include <QMenu>

namespace tikloom {

// Both top-level menus have no parent and are deleted by the destructor. The size and theme
// submenus are children of the context menu and go with it, and the action group is a child of
// this object.
ClockMenus::ClockMenus()
    : contextMenu_(new QMenu), trayMenu_(new QMenu), sizeMenu_(new QMenu(contextMenu_)),
      sizes_(new QActionGroup(this)), themeMenu_(new QMenu(contextMenu_)) {
    const MenuTexts defaults = LoadMenuTexts(QString());
    minimize_ = contextMenu_->addAction(defaults.Minimize, this, &ClockMenus::MinimizeChosen);
    sizeMenu_->setTitle(defaults.Size);
    // A size the menu does not offer (one the wheel gave) checks none.
    sizes_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const int size : kMenuSizes) {
        QAction* choice = sizeMenu_->addAction(QStringLiteral("%1%").arg(size), this,
                                               [this, size] { emit SizeChosen(size); });
        choice->setCheckable(true);
        // The size kept as data lets ShowSize match it: ShowSize(150) checks the "150%" item,
        // while a wheel size such as 137 checks none.
        choice->setData(size);
        sizes_->addAction(choice);
    }
    contextMenu_->addMenu(sizeMenu_);
    contextMenu_->addSeparator();
    newClock_ = contextMenu_->addAction(defaults.NewClock, this, &ClockMenus::NewClockChosen);
    timeZone_ = contextMenu_->addAction(defaults.TimeZone, this, &ClockMenus::TimeZoneChosen);
    caption_ = contextMenu_->addAction(defaults.Caption, this, &ClockMenus::CaptionChosen);
    themeMenu_->setTitle(defaults.Theme);
    // The submenu's action is kept so ShowClockChoices can hide the whole Theme entry.
    themeMenuAction_ = contextMenu_->addMenu(themeMenu_);
    // The theme list is filled each time the submenu opens: ThemesWanted asks the owner, who
    // answers with ShowThemes.
    connect(themeMenu_, &QMenu::aboutToShow, this, &ClockMenus::ThemesWanted);
    removeClock_ =
        contextMenu_->addAction(defaults.RemoveClock, this, &ClockMenus::RemoveClockChosen);
    contextMenu_->addSeparator();
    customize_ = contextMenu_->addAction(defaults.Customize, this, &ClockMenus::CustomizeChosen);
    about_ = contextMenu_->addAction(defaults.About, this, &ClockMenus::AboutChosen);
    contextMenu_->addSeparator();
    contextExit_ = contextMenu_->addAction(defaults.Exit, this, &ClockMenus::ExitChosen);
    contextMenu_->setDefaultAction(minimize_);

    restore_ = trayMenu_->addAction(defaults.Restore, this, &ClockMenus::RestoreChosen);
    // Hidden until the tray menu is the clock's only one. A tray reads the
    // entries once, and then only their changes.
    trayMinimize_ = trayMenu_->addAction(defaults.Minimize, this, &ClockMenus::MinimizeChosen);
    moveText_ = defaults.Move;
    // With one clock, Move always refers to clock 0; ShowMoveTargets adds per-clock items that
    // emit their own index.
    move_ = trayMenu_->addAction(defaults.Move, this, [this] { emit MoveChosen(0); });
    trayNewClock_ = trayMenu_->addAction(defaults.NewClock, this, &ClockMenus::NewClockChosen);
    trayMenu_->addSeparator();
    trayCustomize_ = trayMenu_->addAction(defaults.Customize, this, &ClockMenus::CustomizeChosen);
    trayAbout_ = trayMenu_->addAction(defaults.About, this, &ClockMenus::AboutChosen);
    trayAboutSeparator_ = trayMenu_->addSeparator();
    // trayMinimize_ is hidden here and is not shown by MakeTrayMenuWhole; only ShowMinimized makes
    // it visible.
    for (QAction* action :
         {trayMinimize_, move_, trayNewClock_, trayCustomize_, trayAbout_, trayAboutSeparator_})
        action->setVisible(false);
    trayExit_ = trayMenu_->addAction(defaults.Exit, this, &ClockMenus::ExitChosen);
    trayMenu_->setDefaultAction(restore_);
}

void ClockMenus::MakeTrayMenuWhole() {
    // This reveals the single Move item; per-clock move items appear only at the next
    // ShowMoveTargets call.
    whole_ = true;
    for (QAction* action : {move_, trayNewClock_, trayCustomize_, trayAbout_, trayAboutSeparator_})
        action->setVisible(true);
}

void ClockMenus::ShowMinimized(bool minimized) {
    // Until the menu is whole, the tray keeps Restore as its default entry whatever the state.
    if (!whole_)
        return;
    restore_->setVisible(minimized);
    trayMinimize_->setVisible(!minimized);
    trayMenu_->setDefaultAction(minimized ? restore_ : trayMinimize_);
}

ClockMenus::~ClockMenus() {
    delete contextMenu_;
    delete trayMenu_;
}

void ClockMenus::ApplyTexts(const MenuTexts& texts) {
    minimize_->setText(texts.Minimize);
    sizeMenu_->setTitle(texts.Size);
    newClock_->setText(texts.NewClock);
    timeZone_->setText(texts.TimeZone);
    caption_->setText(texts.Caption);
    themeMenu_->setTitle(texts.Theme);
    removeClock_->setText(texts.RemoveClock);
    customize_->setText(texts.Customize);
    about_->setText(texts.About);
    contextExit_->setText(texts.Exit);
    restore_->setText(texts.Restore);
    trayExit_->setText(texts.Exit);
    trayMinimize_->setText(texts.Minimize);
    move_->setText(texts.Move);
    moveText_ = texts.Move;
    trayNewClock_->setText(texts.NewClock);
    // This runs after moveText_ changes, so the rebuilt per-clock items carry the new "Move" text.
    ShowMoveTargets(moveClocks_);
    trayCustomize_->setText(texts.Customize);
    trayAbout_->setText(texts.About);
}

void ClockMenus::ShowSize(int size) {
    // With no matching size, every item is unchecked, which the ExclusiveOptional policy allows.
    for (QAction* choice : sizes_->actions())
        choice->setChecked(choice->data().toInt() == size);
}

void ClockMenus::ShowClockChoices(bool first, bool roomForMore) {
    // The first clock gets neither a theme choice nor removal; New clock is greyed out when there
    // is no room for more.
    themeMenuAction_->setVisible(!first);
    removeClock_->setVisible(!first);
    newClock_->setEnabled(roomForMore);
}

void ClockMenus::ShowThemes(const QStringList& fileNames, const QString& current) {
    // The previous list is cleared, so each opening shows the current files only.
    themeMenu_->clear();
    const auto add = [this, &current](const QString& text, const QString& fileName) {
        QAction* choice =
            themeMenu_->addAction(text, this, [this, fileName] { emit ThemeChosen(fileName); });
        choice->setCheckable(true);
        // Names compare case-insensitively: "Dark.INI" is checked when current is "dark.ini".
        choice->setChecked(fileName.compare(current, Qt::CaseInsensitive) == 0);
    };
    for (const QString& fileName : fileNames)
        add(fileName.left(fileName.lastIndexOf(QLatin1Char('.'))), fileName);
}

void ClockMenus::ShowMoveTargets(const QStringList& clocks) {
    // The names are kept so ApplyTexts can rebuild the items with new text.
    moveClocks_ = clocks;
    // Old per-clock items are deleted before any early return, so stale ones never remain.
    for (QAction* target : moveTargets_) {
        trayMenu_->removeAction(target);
        delete target;
    }
    moveTargets_.clear();
    if (!whole_)
        return;
    // With several clocks, the single item is hidden and per-clock items take its place:
    // {"Paris","Tokyo"} gives "Move Paris" (0) and "Move Tokyo" (1).
    move_->setVisible(clocks.size() <= 1);
    if (clocks.size() <= 1)
        return;
    for (int i = 0; i < clocks.size(); ++i) {
        auto* target = new QAction(moveText_ + QLatin1Char(' ') + clocks[i], this);
        connect(target, &QAction::triggered, this, [this, i] { emit MoveChosen(i); });
        // Each item is inserted before the hidden move_ action, so the items keep its position and
        // follow the list's order.
        trayMenu_->insertAction(move_, target);
        moveTargets_ << target;
    }
}

} // namespace tikloom
