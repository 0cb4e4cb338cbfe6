#pragma once
// The clock's two popup menus: the context menu of the clock (Minimize,
// Size, Customize, About, Exit) and the tray menu (Restore, Exit). The
// default item of each is shown bold.

#include "clock/core/menu_texts.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace tikloom {

class ClockMenus : public QObject {
    Q_OBJECT
public:
    ClockMenus();
    ~ClockMenus() override;

    void ApplyTexts(const MenuTexts& texts);
    // The Size submenu checks the clock's size, when it is one it offers.
    void ShowSize(int size);

    QMenu* ContextMenu() const { return contextMenu_; }
    QMenu* TrayMenu() const { return trayMenu_; }

signals:
    void MinimizeChosen();
    void SizeChosen(int size);
    void CustomizeChosen();
    void AboutChosen();
    void RestoreChosen();
    void ExitChosen();

private:
    QMenu* contextMenu_;
    QMenu* trayMenu_;
    QMenu* sizeMenu_;
    QActionGroup* sizes_;
    QAction* minimize_;
    QAction* customize_;
    QAction* about_;
    QAction* contextExit_;
    QAction* restore_;
    QAction* trayExit_;
};

} // namespace tikloom
