// The item itself is in clock/core (status_notifier_bus.h); here it gets the
// clock's menu, whose entries it follows while it lives and whose actions
// a tray's clicks trigger.

#include "clock/platform/tray/status_notifier_item.h"

#include "clock/core/tray/status_notifier_format.h"
#include "clock/platform/tray/status_notifier_bus.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

namespace tikloom {

namespace {

// Builds one entry per action in menu order, so an entry's index is the index of its action in
// menu->actions(); a separator gets an empty label, and a null menu gives an empty list.
QList<DBusMenuEntry> MenuEntries(const QMenu* menu) {
    QList<DBusMenuEntry> entries;
    if (menu == nullptr)
        return entries;
    for (const QAction* action : menu->actions())
        entries.append({action->isSeparator() ? QString() : DBusMenuLabel(action->text()),
                        action->isSeparator(), action->isEnabled(), action->isVisible()});
    return entries;
}

} // namespace

// The bus's callbacks capture this Native and emit through owner, which the constructor sets right
// after making it, before any Register can let the bus call back.
struct StatusNotifierItem::Native {
    StatusNotifierItem* owner = nullptr;
    QPointer<QMenu> menu;
    std::unique_ptr<QObject> menuWatch; // follows the menu's texts while the item lives
    StatusNotifierBus bus{{[this] { emit owner->Activated(); },
                           [this](QPoint at) { emit owner->MenuRequested(at); },
                           [this](int entry) {
                               // The index a tray sends names the action at the same place, as
                               // MenuEntries numbers them; it is checked against the current count
                               // because the menu may have changed, or been deleted (the QPointer
                               // is then null), since the tray last fetched it.
                               if (menu != nullptr && entry < menu->actions().size())
                                   menu->actions().at(entry)->trigger();
                           }}};

    // Each call makes a fresh context object, which drops the connections of the previous watch;
    // every later change of an action resends the whole menu.
    void WatchMenu() {
        menuWatch = std::make_unique<QObject>();
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions())
            QObject::connect(action, &QAction::changed, menuWatch.get(),
                             [this] { bus.SetMenu(MenuEntries(menu)); });
    }
};

StatusNotifierItem::StatusNotifierItem() : native_(std::make_unique<Native>()) {
    native_->owner = this;
}

StatusNotifierItem::~StatusNotifierItem() = default;

bool StatusNotifierItem::Registered() const {
    return native_->bus.Registered();
}

// While registered it returns true at once and keeps the menu it already has; the layout direction
// is read only at registration.
bool StatusNotifierItem::Register(QMenu* menu) {
    Native& n = *native_;
    if (n.bus.Registered())
        return true;
    n.menu = menu;
    if (!n.bus.Register(MenuEntries(menu), QGuiApplication::layoutDirection() == Qt::RightToLeft))
        return false;
    // Changes are followed only once the bus holds the item.
    n.WatchMenu();
    return true;
}

bool StatusNotifierItem::BusSilent() const {
    return native_->bus.BusSilent();
}

void StatusNotifierItem::Show(const QImage& miniature, const QString& tooltip) {
    native_->bus.Show(miniature, StatusNotifierTooltipOf(tooltip));
}

void StatusNotifierItem::Remove() {
    // The watch goes first, so that a change during removal resends nothing.
    native_->menuWatch.reset();
    native_->bus.Remove();
}

} // namespace tikloom
