#include "clock/platform/clock_menus.h"

#include <QMenu>

namespace tikloom {

ClockMenus::ClockMenus() : contextMenu_(new QMenu), trayMenu_(new QMenu) {
    const MenuTexts defaults = LoadMenuTexts(QString());
    minimize_ = contextMenu_->addAction(defaults.Minimize, this, &ClockMenus::MinimizeChosen);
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
    move_ = trayMenu_->addAction(defaults.Move, this, &ClockMenus::MoveChosen);
    trayMenu_->addSeparator();
    trayCustomize_ = trayMenu_->addAction(defaults.Customize, this, &ClockMenus::CustomizeChosen);
    trayAbout_ = trayMenu_->addAction(defaults.About, this, &ClockMenus::AboutChosen);
    trayAboutSeparator_ = trayMenu_->addSeparator();
    for (QAction* action : {trayMinimize_, move_, trayCustomize_, trayAbout_, trayAboutSeparator_})
        action->setVisible(false);
    trayExit_ = trayMenu_->addAction(defaults.Exit, this, &ClockMenus::ExitChosen);
    trayMenu_->setDefaultAction(restore_);
}

void ClockMenus::MakeTrayMenuWhole() {
    whole_ = true;
    for (QAction* action : {move_, trayCustomize_, trayAbout_, trayAboutSeparator_})
        action->setVisible(true);
}

void ClockMenus::ShowMinimized(bool minimized) {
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
    customize_->setText(texts.Customize);
    about_->setText(texts.About);
    contextExit_->setText(texts.Exit);
    restore_->setText(texts.Restore);
    trayExit_->setText(texts.Exit);
    trayMinimize_->setText(texts.Minimize);
    move_->setText(texts.Move);
    trayCustomize_->setText(texts.Customize);
    trayAbout_->setText(texts.About);
}

} // namespace tikloom
