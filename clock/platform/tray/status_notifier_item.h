#pragma once
// The clock's icon on a StatusNotifier tray (KDE Plasma, GNOME's AppIndicator
// extension, Xfce, LXQt, waybar, swaybar): an item on the session D-Bus,
// offered to the watcher when one runs with a host (a panel that shows the
// items). The tray shows the menu itself and sends one activation for a
// click. Where Register() fails, or on other systems, the caller uses another
// tray.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <memory>

class QMenu;

namespace tikloom {

class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    StatusNotifierItem();
    ~StatusNotifierItem() override;

    // True from a successful Register() until Remove(), the watcher going
    // away or the bus closing.
    bool Registered() const;
    // Offers the item, with `menu` as its menu, to the session's
    // StatusNotifier tray; false when no watcher with a host runs.
    bool Register(QMenu* menu);
    // The session bus took the clock's connection but has not answered it:
    // other users of the bus (Qt's tray icon) would wait on it without end.
    bool BusSilent() const;
    // The miniature (premultiplied ARGB) and the tooltip's lines ("Tikloom",
    // the date, the time); the tray fetches what changed.
    void Show(const QImage& miniature, const QString& tooltip);
    void Remove();

signals:
    void Activated();
    void MenuRequested(QPoint at); // by a tray that shows no menu itself

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

} // namespace tikloom
