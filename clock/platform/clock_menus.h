#pragma once
// The clock's two popup menus: the context menu of the clock (Minimize,
// Customize, About, Exit) and the tray menu (Restore, Exit). The default item
// of each is shown bold. A clock that clicks pass through (a Wayland layer
// surface) has no context menu: its tray menu, shown with the clock too,
// holds what the context menu holds, and Move.

#include "clock/core/menu_texts.h"

#include <QObject>

class QAction;
class QMenu;

namespace tikloom {

class ClockMenus : public QObject {
    Q_OBJECT
public:
    ClockMenus();
    ~ClockMenus() override;

    void ApplyTexts(const MenuTexts& texts);

    QMenu* ContextMenu() const { return contextMenu_; }
    QMenu* TrayMenu() const { return trayMenu_; }
    // The tray menu as the clock's only menu: Minimize or Restore as the
    // clock is shown or not, Move, Customize and About besides Exit.
    void MakeTrayMenuWhole();
    void ShowMinimized(bool minimized);

signals:
    void MinimizeChosen();
    void CustomizeChosen();
    void AboutChosen();
    void RestoreChosen();
    void MoveChosen();
    void ExitChosen();

private:
    QMenu* contextMenu_;
    QMenu* trayMenu_;
    QAction* minimize_;
    QAction* customize_;
    QAction* about_;
    QAction* contextExit_;
    QAction* restore_;
    QAction* trayExit_;
    QAction* trayMinimize_;
    QAction* move_;
    QAction* trayCustomize_;
    QAction* trayAbout_;
    QAction* trayAboutSeparator_;
    bool whole_ = false;
};

} // namespace tikloom
