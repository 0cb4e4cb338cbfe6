// The item lives on a connection of the clock's own to the session bus,
// opened at the first look for a StatusNotifier tray and closed when the
// clock comes back from the tray: the watcher sees the connection go. The
// picture changes every second; its signals go out in one write, and the
// tray's fetches are answered as they come, in one write too. What a tray
// asks of the clock is queued, so nothing closes the connection while it is
// being read.

#include "clock/platform/status_notifier_item.h"

#include "clock/core/status_notifier_format.h"
#include "clock/core/status_notifier_service.h"
#include "clock/platform/session_bus.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

namespace tikloom {

namespace {

const char kWatcherService[] = "org.kde.StatusNotifierWatcher";
const char kWatcherPath[] = "/StatusNotifierWatcher";
// The watcher going away, or another one taking its place (a panel restarted).
const char kWatcherOwnerMatch[] =
    "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
    "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.kde.StatusNotifierWatcher'";

QList<DBusMenuEntry> MenuEntries(const QMenu* menu) {
    QList<DBusMenuEntry> entries;
    for (const QAction* action : menu->actions())
        entries.append({action->isSeparator() ? QString() : DBusMenuLabel(action->text()),
                        action->isSeparator(), action->isEnabled(), action->isVisible()});
    return entries;
}

DBusMessage WatcherCall(const char* interface, const char* member, const char* signature,
                        const QByteArray& body) {
    return DBusMethodCall(kWatcherService, kWatcherPath, interface, member, signature, body);
}

QByteArray Strings(std::initializer_list<QByteArray> texts) {
    DBusWriter body;
    for (const QByteArray& text : texts)
        body.String(text);
    return body.Bytes();
}

} // namespace

struct StatusNotifierItem::Native {
    StatusNotifierItem* owner = nullptr;
    SessionBus bus{[this](const DBusMessage& message) { Take(message); }, [this] { Forget(); }};
    std::unique_ptr<StatusNotifierService> service;
    std::unique_ptr<QObject> menuWatch; // follows the menu's texts while the item lives
    QPointer<QMenu> menu;
    quint32 registration = 0; // the serial of the call that offered the item
    bool registered = false;

    // Whether the watcher runs and a panel shows its items: asked without
    // starting a watcher that does not run.
    bool HostRuns() {
        DBusMessage get = WatcherCall("org.freedesktop.DBus.Properties", "Get", "ss",
                                      Strings({kWatcherService, "IsStatusNotifierHostRegistered"}));
        get.Flags = kNoAutoStart;
        DBusMessage answer;
        if (!bus.Call(get, answer) || answer.Signature != "v")
            return false;
        DBusReader value(answer.Body, answer.BigEndian);
        QByteArray type;
        bool hosted = false;
        return value.Variant(type) && type == "b" && value.Bool(hosted) && hosted;
    }

    // The item, and the watcher asked to take it; its answer comes later.
    void Offer(QMenu* source) {
        service = std::make_unique<StatusNotifierService>(QGuiApplication::layoutDirection() ==
                                                          Qt::RightToLeft);
        menu = source;
        if (source != nullptr)
            WatchMenu(source);
        bus.Send(BusDaemonCall("AddMatch", "s", Strings({kWatcherOwnerMatch})));
        SendRegistration();
    }

    void WatchMenu(QMenu* source) {
        QList<DBusMessage> announcements;
        service->SetMenu(MenuEntries(source), announcements);
        menuWatch = std::make_unique<QObject>();
        for (QAction* action : source->actions())
            QObject::connect(action, &QAction::changed, menuWatch.get(), [this] {
                if (service == nullptr || menu == nullptr)
                    return;
                QList<DBusMessage> changes;
                service->SetMenu(MenuEntries(menu), changes);
                SendAll(changes);
            });
    }

    // By the item's object path, on this connection: every watcher takes
    // that form. A bus name of the item's own would be the other; GNOME's
    // AppIndicator extension follows such a name's owner and dropped the
    // item when it learnt of the owner while reading the item, or when the
    // name came back before it had let the last item go.
    void SendRegistration() {
        registration = bus.Send(WatcherCall(kWatcherService, "RegisterStatusNotifierItem", "s",
                                            Strings({kStatusNotifierItemPath})));
        bus.Flush();
    }

    void SendAll(const QList<DBusMessage>& messages) {
        for (const DBusMessage& message : messages)
            bus.Send(message);
        bus.Flush();
    }

    // A message from the bus; the answers go out together after the last.
    void Take(const DBusMessage& message) {
        if (service == nullptr)
            return;
        switch (message.Type) {
        case DBusType::MethodCall: {
            QList<DBusMessage> replies;
            Act(service->Answer(message, replies));
            for (const DBusMessage& reply : std::as_const(replies))
                bus.Send(reply);
            break;
        }
        case DBusType::Error:
            if (message.ReplySerial == registration)
                Drop(); // the watcher refused the item
            break;
        case DBusType::Signal:
            if (message.Member == "NameOwnerChanged" && message.Sender == "org.freedesktop.DBus")
                WatcherChanged(message);
            break;
        default:
            break;
        }
    }

    void WatcherChanged(const DBusMessage& signal) {
        DBusReader names(signal.Body, signal.BigEndian);
        QByteArray name;
        QByteArray before;
        QByteArray now;
        if (signal.Signature != "sss" || !names.String(name) || !names.String(before) ||
            !names.String(now) || name != kWatcherService)
            return;
        if (now.isEmpty())
            Drop(); // the next refresh looks for a tray again
        else
            SendRegistration(); // a new watcher: offer the item to it
    }

    // What the tray asked, done once the bus is left alone.
    void Act(const StatusNotifierRequest& request) {
        if (request.Activate)
            QMetaObject::invokeMethod(owner, &StatusNotifierItem::Activated, Qt::QueuedConnection);
        if (request.ShowMenu)
            QMetaObject::invokeMethod(
                owner, [o = owner, at = request.MenuAt] { emit o->MenuRequested(at); },
                Qt::QueuedConnection);
        if (request.ChosenEntry >= 0)
            QMetaObject::invokeMethod(
                owner,
                [source = menu, entry = request.ChosenEntry] {
                    if (source != nullptr && entry < source->actions().size())
                        source->actions().at(entry)->trigger();
                },
                Qt::QueuedConnection);
    }

    // The item is off the tray: the watcher or the connection went away.
    void Drop() {
        QMetaObject::invokeMethod(
            owner, [n = this] { n->Close(); }, Qt::QueuedConnection);
        registered = false;
    }

    void Forget() {
        registered = false;
        menuWatch.reset();
        service.reset();
    }

    void Close() {
        bus.Close();
        Forget();
    }
};

StatusNotifierItem::StatusNotifierItem() : native_(std::make_unique<Native>()) {
    native_->owner = this;
}

StatusNotifierItem::~StatusNotifierItem() = default;

bool StatusNotifierItem::Registered() const {
    return native_->registered;
}

bool StatusNotifierItem::Register(QMenu* menu) {
    Native& n = *native_;
    if (n.registered)
        return true;
    // The connection stays for the next look, unless it broke.
    if (!n.bus.Open() || !n.HostRuns())
        return false;
    n.Offer(menu);
    n.registered = true;
    return true;
}

void StatusNotifierItem::Show(const QImage& miniature, const QString& tooltipTitle,
                              const QString& tooltipText) {
    Native& n = *native_;
    if (!n.registered || n.service == nullptr)
        return;
    QList<DBusMessage> announcements;
    n.service->SetPicture({miniature.width(), miniature.height(), StatusNotifierPixels(miniature)},
                          announcements);
    n.service->SetTooltip(tooltipTitle, tooltipText, announcements);
    n.SendAll(announcements);
}

void StatusNotifierItem::Remove() {
    native_->Close();
}

} // namespace tikloom
