#pragma once
// The clock's two popup menus: the context menu of a clock (Minimize, Size,
// New clock, Time zone, Caption, Theme and Remove clock for all but the
// first, Customize, About, Exit) and the tray menu (Restore, Exit). The
// default item of each is shown bold. Each clock has a context menu of its own.
// Clocks that clicks pass through (Wayland layer surfaces) have no context
// menu: their tray menu, shown with the clocks too, holds what the first
// clock's context menu holds, and Move.

#include "clock/core/menu_texts.h"

#include <QList>
#include <QObject>
#include <QStringList>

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
    // Theme and Remove clock on every clock but the first; New clock while
    // there is room for one more.
    void ShowClockChoices(bool first, bool roomForMore);
    // The Theme submenu: the themes' names, the current file name checked.
    void ShowThemes(const QStringList& fileNames, const QString& current);

    QMenu* ContextMenu() const { return contextMenu_; }
    QMenu* TrayMenu() const { return trayMenu_; }
    // The tray menu as the clock's only menu: Minimize or Restore as the
    // clock is shown or not, Move, Customize and About besides Exit.
    void MakeTrayMenuWhole();
    void ShowMinimized(bool minimized);
    // In the whole tray menu, Move for each of the user's clocks, by these
    // names (one clock: Move alone).
    void ShowMoveTargets(const QStringList& clocks);

signals:
    void MinimizeChosen();
    void SizeChosen(int size);
    void NewClockChosen();
    void TimeZoneChosen();
    void CaptionChosen();
    void ThemeChosen(const QString& fileName);
    void RemoveClockChosen();
    // The Theme submenu opens: the themes as they are now are wanted.
    void ThemesWanted();
    void CustomizeChosen();
    void AboutChosen();
    void RestoreChosen();
    void MoveChosen(int clock); // the index of the clock in ShowMoveTargets' list
    void ExitChosen();

private:
    QMenu* contextMenu_;
    QMenu* trayMenu_;
    QMenu* sizeMenu_;
    QActionGroup* sizes_;
    QMenu* themeMenu_;
    QAction* themeMenuAction_;
    QAction* newClock_;
    QAction* timeZone_;
    QAction* caption_;
    QAction* removeClock_;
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
    QAction* trayNewClock_;
    QList<QAction*> moveTargets_;
    QStringList moveClocks_;
    QString moveText_;
    bool whole_ = false;
};

} // namespace tikloom
