#pragma once
// The clock's tray icon as a StatusNotifierItem at /StatusNotifierItem, with
// its menu as com.canonical.dbusmenu at /MenuBar, on a session-bus
// connection of its own (sd-bus), offered to the StatusNotifier watcher when
// one runs with a host (a panel that shows the items). The connection is
// opened when the clock goes to the tray and closed when it comes back: the
// watcher sees the item go with it. Anyone on the bus may call the objects;
// each call is answered from what the item holds, in bounded work. What a
// call asks of the clock reaches the handlers later, from the event loop,
// never from inside the bus's handling. Unix only.

#include "clock/core/tray/dbus_menu_layout.h"
#include "clock/core/tray/status_notifier_format.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <functional>
#include <memory>

namespace tikloom {

inline constexpr char kStatusNotifierItemPath[] = "/StatusNotifierItem";
inline constexpr char kDBusMenuPath[] = "/MenuBar";

struct StatusNotifierHandlers {
    std::function<void()> Activated;           // a click on the icon
    std::function<void(QPoint)> MenuRequested; // by a tray that shows no menu itself
    std::function<void(int)> EntryChosen;      // a menu entry, by its place
};

class StatusNotifierBus {
public:
    explicit StatusNotifierBus(StatusNotifierHandlers handlers);
    ~StatusNotifierBus();
    StatusNotifierBus(const StatusNotifierBus&) = delete;
    StatusNotifierBus& operator=(const StatusNotifierBus&) = delete;

    // True from a successful Register() until Remove(), the watcher going
    // away, refusing the item, or the connection closing.
    bool Registered() const;
    // The session bus took the connection but has not answered it.
    bool BusSilent() const;
    // Offers the item with `menu` to the watcher; false when no watcher with
    // a host runs, or the bus does not answer within half a second.
    bool Register(QList<DBusMenuEntry> menu, bool rightToLeft);
    void SetMenu(QList<DBusMenuEntry> menu);
    // The miniature (premultiplied ARGB) and the tooltip; the tray is told
    // of what changed and fetches it.
    void Show(const QImage& miniature, const StatusNotifierTooltip& tooltip);
    void Remove();

    struct Native; // the objects' handlers reach it through sd-bus

private:
    std::unique_ptr<Native> native_;
};

} // namespace tikloom
