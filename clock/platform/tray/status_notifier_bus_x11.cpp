// The objects are sd-bus vtables: sd-bus checks each call's signature, and
// answers Properties, Introspectable and Peer itself. The item offers what
// every StatusNotifier tray reads (category, id, title, status, picture,
// tooltip, menu, a spoken description) and leaves the rest empty: no icon
// names from a theme, no overlay, no attention state. A tray learns of a
// new picture or tooltip by a signal and fetches it; one that has not
// changed sends no signal.

#include "clock/platform/tray/status_notifier_bus.h"

#include "clock/core/tray/tooltip_text.h"
#include "clock/platform/tray/bus_connection.h"
#include "clock/platform/tray/dbus_menu_object.h"

#include <QObject>
#include <chrono>
#include <unistd.h>

// sd-bus's vtable macros are C designated initializers, which C++17 takes
// as an extension; they are used only here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "clock/platform/tray/sd_bus_header.h"

namespace tikloom {

namespace {

// The watcher takes the item by its object path, on the connection that
// sends the registration (the watcher reads its unique name): GNOME's
// AppIndicator extension fails on items registered by a bus name of their
// own. False: the item takes the name org.kde.StatusNotifierItem-PID-1 and
// registers by it.
constexpr bool kRegisterByPath = true;

const char kWatcherService[] = "org.kde.StatusNotifierWatcher";
const char kWatcherPath[] = "/StatusNotifierWatcher";
// The watcher going away, or another one taking its place (a panel restarted).
const char kWatcherOwnerMatch[] =
    "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
    "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.kde.StatusNotifierWatcher'";
const char kItemInterface[] = "org.kde.StatusNotifierItem";
// A watcher that did not answer is left alone this long.
constexpr auto kQuietWatcherPause = std::chrono::seconds(30);
constexpr uint32_t kDoNotQueue = 4; // RequestName: fail rather than wait for the name
constexpr uint32_t kNameOwned = 1;

} // namespace

struct StatusNotifierBus::Native {
    StatusNotifierHandlers handlers;
    QObject context; // what a call asks is done from the event loop
    DBusMenuObject menu;
    QByteArray pixels;
    int width = 0;
    int height = 0;
    QByteArray title = kTrayTitle;
    QByteArray text;
    bool registered = false;
    bool exported = false; // the objects and the watcher's match are on the connection
    std::chrono::steady_clock::time_point watcherQuietUntil;
    BusConnection connection{[this] { Forget(); }};

    sd_bus* Bus() const { return connection.Bus(); }

    void Later(std::function<void()> act) {
        QMetaObject::invokeMethod(&context, std::move(act), Qt::QueuedConnection);
    }

    // Whether the watcher runs and a panel shows its items: asked without
    // starting a watcher that does not run. A watcher that took a call and
    // did not answer it in time is not asked again for a while: a clock
    // waiting for a tray looks at each new second.
    bool HostRuns() {
        if (std::chrono::steady_clock::now() < watcherQuietUntil)
            return false;
        sd_bus_message* get = nullptr;
        if (sd_bus_message_new_method_call(Bus(), &get, kWatcherService, kWatcherPath,
                                           "org.freedesktop.DBus.Properties", "Get") < 0)
            return false;
        SdBusMessage owned(get);
        if (sd_bus_message_append(get, "ss", kWatcherService, "IsStatusNotifierHostRegistered") <
                0 ||
            sd_bus_message_set_auto_start(get, 0) < 0)
            return false;
        bool answered = false;
        const SdBusMessage answer(connection.Call(owned.release(), &answered));
        if (!answered)
            watcherQuietUntil = std::chrono::steady_clock::now() + kQuietWatcherPause;
        int hosted = 0;
        return answer != nullptr && sd_bus_message_read(answer.get(), "v", "b", &hosted) > 0 &&
               hosted != 0;
    }

    bool Export();

    // A name of the item's own, where the watcher takes names.
    bool TakeName() {
        sd_bus_message* request = nullptr;
        if (sd_bus_message_new_method_call(Bus(), &request, "org.freedesktop.DBus",
                                           "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           "RequestName") < 0)
            return false;
        SdBusMessage owned(request);
        if (sd_bus_message_append(request, "su", ServiceName().constData(), kDoNotQueue) < 0)
            return false;
        const SdBusMessage answer(connection.Call(owned.release()));
        uint32_t result = 0;
        return answer != nullptr && sd_bus_message_read(answer.get(), "u", &result) > 0 &&
               result == kNameOwned;
    }

    static QByteArray ServiceName() {
        return "org.kde.StatusNotifierItem-" + QByteArray::number(getpid()) + "-1";
    }

    // The item offered to the watcher; its answer comes later.
    void SendRegistration() {
        const QByteArray id = kRegisterByPath ? QByteArray(kStatusNotifierItemPath) : ServiceName();
        sd_bus_call_method_async(Bus(), nullptr, kWatcherService, kWatcherPath, kWatcherService,
                                 "RegisterStatusNotifierItem", OnRegistered, this, "s",
                                 id.constData());
        connection.Sent();
    }

    static int OnRegistered(sd_bus_message* answer, void* userdata, sd_bus_error*) {
        if (sd_bus_message_is_method_error(answer, nullptr))
            static_cast<Native*>(userdata)->Drop(); // the watcher refused the item
        return 1;
    }

    static int OnWatcherChanged(sd_bus_message* signal, void* userdata, sd_bus_error*) {
        auto& n = *static_cast<Native*>(userdata);
        const char* name = nullptr;
        const char* before = nullptr;
        const char* now = nullptr;
        if (sd_bus_message_read(signal, "sss", &name, &before, &now) < 0 ||
            qstrcmp(name, kWatcherService) != 0 || !n.registered)
            return 0;
        if (*now == '\0')
            n.Drop(); // the next refresh looks for a tray again
        else
            n.SendRegistration(); // a new watcher: offer the item to it
        return 0;
    }

    // The item is off the tray; the connection closes once the bus is left
    // alone, unless the item was offered again meanwhile.
    void Drop() {
        registered = false;
        Later([this] {
            if (!registered)
                Close();
        });
    }

    void Forget() {
        registered = false;
        exported = false;
    }

    void Close() {
        connection.Close();
        Forget();
    }

    void Emit(const char* path, const char* interface, const char* member) {
        sd_bus_emit_signal(Bus(), path, interface, member, nullptr);
    }
};

namespace {

using Native = StatusNotifierBus::Native;

Native& Of(void* userdata) {
    return *static_cast<Native*>(userdata);
}

int AppendPictures(sd_bus_message* reply, const Native* picture) {
    int r = sd_bus_message_open_container(reply, 'a', "(iiay)");
    if (r >= 0 && picture != nullptr && !picture->pixels.isEmpty()) {
        r = sd_bus_message_open_container(reply, 'r', "iiay");
        if (r >= 0)
            r = sd_bus_message_append(reply, "ii", picture->width, picture->height);
        if (r >= 0)
            r = sd_bus_message_append_array(reply, 'y', picture->pixels.constData(),
                                            size_t(picture->pixels.size()));
        if (r >= 0)
            r = sd_bus_message_close_container(reply);
    }
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

// --- The item's properties ----------------------------------------------------

int TextProperty(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                 void* userdata, sd_bus_error*) {
    const Native& n = Of(userdata);
    const QByteArray name(property);
    const char* text = ""; // the names of icons from a theme: none
    if (name == "Category")
        text = "ApplicationStatus";
    else if (name == "Id")
        text = "tikloom";
    else if (name == "Title")
        text = kTrayTitle;
    else if (name == "Status")
        text = "Active";
    else if (name.endsWith("AccessibleDesc"))
        text = n.title.constData(); // what a screen reader says: the name and the time
    return sd_bus_message_append(reply, "s", text);
}

int WindowId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
             sd_bus_error*) {
    return sd_bus_message_append(reply, "i", 0);
}

int MenuPath(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
             sd_bus_error*) {
    return sd_bus_message_append(reply, "o", kDBusMenuPath);
}

int ItemIsMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
               sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 0); // activation is the item's own
}

int IconPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
               void* userdata, sd_bus_error*) {
    return AppendPictures(reply, &Of(userdata));
}

int NoPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
             sd_bus_error*) {
    return AppendPictures(reply, nullptr);
}

int ToolTip(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
            sd_bus_error*) {
    const Native& n = Of(userdata);
    int r = sd_bus_message_open_container(reply, 'r', "sa(iiay)ss");
    if (r >= 0)
        r = sd_bus_message_append(reply, "s", ""); // no icon of its own
    if (r >= 0)
        r = AppendPictures(reply, nullptr);
    if (r >= 0)
        r = sd_bus_message_append(reply, "ss", n.title.constData(), n.text.constData());
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

// --- The item's methods ---------------------------------------------------------

int Activate(sd_bus_message* call, void* userdata, sd_bus_error*) {
    Native& n = Of(userdata);
    n.Later([&n] {
        if (n.handlers.Activated)
            n.handlers.Activated();
    });
    return sd_bus_reply_method_return(call, nullptr);
}

int ContextMenu(sd_bus_message* call, void* userdata, sd_bus_error*) {
    Native& n = Of(userdata);
    int32_t x = 0;
    int32_t y = 0;
    const int r = sd_bus_message_read(call, "ii", &x, &y);
    if (r < 0)
        return r;
    n.Later([&n, at = QPoint(x, y)] {
        if (n.handlers.MenuRequested)
            n.handlers.MenuRequested(at);
    });
    return sd_bus_reply_method_return(call, nullptr);
}

// The middle button, the wheel, and the Wayland activation token Plasma
// hands before Activate (an X11 window has no use for it): answered, nothing
// done.
int Nothing(sd_bus_message* call, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(call, nullptr);
}

// Properties that change are read when the tray fetches them, after the
// item's own signal: none sends PropertiesChanged.
constexpr uint64_t kChanges = 0;
constexpr uint64_t kFixed = SD_BUS_VTABLE_PROPERTY_CONST;
// Any program of the session may call the methods, as it may send the
// clock's other requests: sd-bus would otherwise ask the bus who the caller
// is at each call (a round trip), and refuse a caller that has already gone.
constexpr uint64_t kAnyone = SD_BUS_VTABLE_UNPRIVILEGED;

const sd_bus_vtable kItemVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("Id", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("Title", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("Status", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("WindowId", "i", WindowId, 0, kFixed),
    SD_BUS_PROPERTY("IconThemePath", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("Menu", "o", MenuPath, 0, kFixed),
    SD_BUS_PROPERTY("ItemIsMenu", "b", ItemIsMenu, 0, kFixed),
    SD_BUS_PROPERTY("IconName", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", IconPixmap, 0, kChanges),
    SD_BUS_PROPERTY("OverlayIconName", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("OverlayIconPixmap", "a(iiay)", NoPixmap, 0, kFixed),
    SD_BUS_PROPERTY("AttentionIconName", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("AttentionIconPixmap", "a(iiay)", NoPixmap, 0, kFixed),
    SD_BUS_PROPERTY("AttentionMovieName", "s", TextProperty, 0, kFixed),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", ToolTip, 0, kChanges),
    SD_BUS_PROPERTY("IconAccessibleDesc", "s", TextProperty, 0, kChanges),
    SD_BUS_PROPERTY("AttentionAccessibleDesc", "s", TextProperty, 0, kChanges),
    SD_BUS_METHOD_WITH_NAMES("ContextMenu", "ii", SD_BUS_PARAM(x) SD_BUS_PARAM(y), "", "",
                             ContextMenu, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("Activate", "ii", SD_BUS_PARAM(x) SD_BUS_PARAM(y), "", "", Activate,
                             kAnyone),
    SD_BUS_METHOD_WITH_NAMES("SecondaryActivate", "ii", SD_BUS_PARAM(x) SD_BUS_PARAM(y), "", "",
                             Nothing, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("Scroll", "is", SD_BUS_PARAM(delta) SD_BUS_PARAM(orientation), "", "",
                             Nothing, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("ProvideXdgActivationToken", "s", SD_BUS_PARAM(token), "", "", Nothing,
                             kAnyone),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
    SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL_WITH_NAMES("NewStatus", "s", SD_BUS_PARAM(status), 0),
    SD_BUS_VTABLE_END,
};

} // namespace

// The objects, and a watch on the watcher, once per connection.
bool StatusNotifierBus::Native::Export() {
    if (exported)
        return true;
    exported = sd_bus_add_object_vtable(Bus(), nullptr, kStatusNotifierItemPath, kItemInterface,
                                        kItemVtable, this) >= 0 &&
               sd_bus_add_object_vtable(Bus(), nullptr, kDBusMenuPath, kDBusMenuInterface,
                                        DBusMenuVtable(), &menu) >= 0 &&
               sd_bus_add_match_async(Bus(), nullptr, kWatcherOwnerMatch, OnWatcherChanged, nullptr,
                                      this) >= 0;
    return exported;
}

StatusNotifierBus::StatusNotifierBus(StatusNotifierHandlers handlers)
    : native_(std::make_unique<Native>()) {
    native_->handlers = std::move(handlers);
    native_->menu.Chosen = [n = native_.get()](int entry) {
        n->Later([n, entry] {
            if (n->handlers.EntryChosen)
                n->handlers.EntryChosen(entry);
        });
    };
}

StatusNotifierBus::~StatusNotifierBus() = default;

bool StatusNotifierBus::Registered() const {
    return native_->registered;
}

bool StatusNotifierBus::BusSilent() const {
    return native_->connection.Silent();
}

bool StatusNotifierBus::Register(QList<DBusMenuEntry> menu, bool rightToLeft) {
    Native& n = *native_;
    if (n.registered)
        return true;
    n.menu.Entries = std::move(menu);
    n.menu.RightToLeft = rightToLeft;
    // The connection stays for the next look, unless it broke.
    if (!n.connection.Open() || !n.HostRuns())
        return false;
    if (!n.Export() || (!kRegisterByPath && !n.TakeName())) {
        n.Close();
        return false;
    }
    n.SendRegistration();
    n.registered = true;
    return true;
}

void StatusNotifierBus::SetMenu(QList<DBusMenuEntry> menu) {
    Native& n = *native_;
    n.menu.Entries = std::move(menu);
    ++n.menu.Revision;
    if (!n.exported)
        return;
    sd_bus_emit_signal(n.Bus(), kDBusMenuPath, kDBusMenuInterface, "LayoutUpdated", "ui",
                       n.menu.Revision, 0);
    n.connection.Sent();
}

void StatusNotifierBus::Show(const QImage& miniature, const StatusNotifierTooltip& tooltip) {
    Native& n = *native_;
    if (!n.registered)
        return;
    QByteArray pixels = StatusNotifierPixels(miniature);
    if (pixels != n.pixels || miniature.width() != n.width || miniature.height() != n.height) {
        n.pixels = std::move(pixels);
        n.width = miniature.width();
        n.height = miniature.height();
        n.Emit(kStatusNotifierItemPath, kItemInterface, "NewIcon");
    }
    QByteArray title = tooltip.Title.toUtf8();
    QByteArray text = tooltip.Text.toUtf8();
    if (title != n.title || text != n.text) {
        n.title = std::move(title);
        n.text = std::move(text);
        n.Emit(kStatusNotifierItemPath, kItemInterface, "NewToolTip");
    }
    n.connection.Sent();
}

void StatusNotifierBus::Remove() {
    native_->Close();
}

} // namespace tikloom

#pragma GCC diagnostic pop
