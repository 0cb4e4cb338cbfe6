// The objects are sd-bus vtables: sd-bus checks each call's signature, and
// answers Properties, Introspectable and Peer itself. The item offers what
// every StatusNotifier tray reads (category, id, title, status, picture,
// tooltip, menu, a spoken description) and leaves the rest empty: no icon
// names from a theme, no overlay, no attention state. A tray learns of a
// new picture or tooltip by a signal and fetches it; one that has not
// changed sends no signal.

#include "clock/core/status_notifier_bus.h"

#include "clock/core/bus_connection.h"
#include "clock/core/tooltip_text.h"

#include <QObject>
#include <unistd.h>
#include <vector>

// sd-bus's vtable macros are C designated initializers, which C++17 takes
// as an extension; they are used only here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "clock/core/sd_bus_header.h"

namespace tikloom {

namespace {

// The watcher takes the item by its object path, on the connection that
// sends the registration (the watcher reads its unique name): GNOME's
// AppIndicator extension fails on items registered by a bus name of their
// own. False: the item takes the name org.kde.StatusNotifierItem-PID-1 and
// registers by it.
constexpr bool kRegisterByPath = true;

// The watcher's well-known bus name and object path: HostRuns asks them whether a host is there,
// and SendRegistration offers the item to them.
const char kWatcherService[] = "org.kde.StatusNotifierWatcher";
const char kWatcherPath[] = "/StatusNotifierWatcher";
// The watcher going away, or another one taking its place (a panel restarted).
const char kWatcherOwnerMatch[] =
    "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
    "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.kde.StatusNotifierWatcher'";
// The interfaces the two vtables are exported under, at kStatusNotifierItemPath and kDBusMenuPath.
const char kItemInterface[] = "org.kde.StatusNotifierItem";
const char kMenuInterface[] = "com.canonical.dbusmenu";
constexpr uint32_t kDoNotQueue = 4; // RequestName: fail rather than wait for the name
// The D-Bus RequestName reply meaning the caller is now the name's primary owner; any other reply
// makes TakeName fail.
constexpr uint32_t kNameOwned = 1;
// The dbusmenu protocol version that the menu's Version property reports.
constexpr uint32_t kMenuProtocolVersion = 3;
// A tray sends an event or two at a time; a group of more is refused
// rather than read event by event.
constexpr int kLongestEventGroup = 256;

// Deleter for Message, so every message this file creates, or gets as an answer, is unreffed on
// each return path, early failures included.
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

} // namespace

// The item's whole state. Every vtable callback and the match get a pointer to it as userdata, so
// its address must not change while the objects are exported. It lives behind StatusNotifierBus's
// unique_ptr, which keeps it in place.
struct StatusNotifierBus::Native {
    StatusNotifierHandlers handlers;
    // A QObject used only as the target of Later's queued calls, so the handlers run after the bus
    // callback has returned; calls still queued go with it when Native is destroyed.
    QObject context; // what a call asks is done from the event loop
    // The entries the dbusmenu methods read; Register and SetMenu replace them.
    QList<DBusMenuEntry> menu;
    bool rightToLeft = false;
    // Starts at 1 and goes up with each SetMenu. GetLayout returns it and LayoutUpdated carries
    // it, so a tray can tell that its copy of the layout is old.
    uint32_t revision = 1;
    // The picture last sent, with its size; Show compares against these before it signals NewIcon.
    QByteArray pixels;
    int width = 0;
    int height = 0;
    // Starts as kTrayTitle and is replaced by Show; it is read both as the tooltip's title and as
    // the accessible description.
    QByteArray title = kTrayTitle;
    QByteArray text;
    // Set by Register once the registration is sent and cleared by Drop and Forget. While it is
    // true, Register does nothing and Show does its work.
    bool registered = false;
    bool exported = false; // the objects and the watcher's match are on the connection
    // Declared last, so it is built after, and destroyed before, every member a bus callback
    // reads. Its callback clears both flags, so the next Register exports and registers anew.
    BusConnection connection{[this] { Forget(); }};

    sd_bus* Bus() const { return connection.Bus(); }

    void Later(std::function<void()> act) {
        // Queued even on the event loop's own thread, so the handler runs only once control is
        // back in the event loop; the lambdas capture Native by reference.
        QMetaObject::invokeMethod(&context, std::move(act), Qt::QueuedConnection);
    }

    // Whether the watcher runs and a panel shows its items: asked without
    // starting a watcher that does not run.
    bool HostRuns() {
        // A Properties.Get for IsStatusNotifierHostRegistered, with auto-start turned off so that
        // asking does not make the bus start a watcher.
        sd_bus_message* get = nullptr;
        if (sd_bus_message_new_method_call(Bus(), &get, kWatcherService, kWatcherPath,
                                           "org.freedesktop.DBus.Properties", "Get") < 0)
            return false;
        // owned unrefs the message on the early returns below, until it is released to
        // connection.Call.
        Message owned(get);
        if (sd_bus_message_append(get, "ss", kWatcherService, "IsStatusNotifierHostRegistered") <
                0 ||
            sd_bus_message_set_auto_start(get, 0) < 0)
            return false;
        const Message answer(connection.Call(owned.release()));
        int hosted = 0;
        // The answer is a variant holding a boolean; no answer, a failed read or false all count
        // as no host.
        return answer != nullptr && sd_bus_message_read(answer.get(), "v", "b", &hosted) > 0 &&
               hosted != 0;
    }

    bool Export();

    // A name of the item's own, where the watcher takes names.
    bool TakeName() {
        // Asks the bus for ServiceName with do-not-queue, so it fails at once if another process
        // holds the name; it is used only when kRegisterByPath is false.
        sd_bus_message* request = nullptr;
        if (sd_bus_message_new_method_call(Bus(), &request, "org.freedesktop.DBus",
                                           "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           "RequestName") < 0)
            return false;
        Message owned(request);
        if (sd_bus_message_append(request, "su", ServiceName().constData(), kDoNotQueue) < 0)
            return false;
        const Message answer(connection.Call(owned.release()));
        uint32_t result = 0;
        return answer != nullptr && sd_bus_message_read(answer.get(), "u", &result) > 0 &&
               result == kNameOwned;
    }

    static QByteArray ServiceName() {
        // A process with pid 4242 gets org.kde.StatusNotifierItem-4242-1.
        return "org.kde.StatusNotifierItem-" + QByteArray::number(getpid()) + "-1";
    }

    // The item offered to the watcher; its answer comes later.
    void SendRegistration() {
        // By path, the watcher pairs kStatusNotifierItemPath with the sender's unique name;
        // otherwise the item's own bus name is sent.
        const QByteArray id = kRegisterByPath ? QByteArray(kStatusNotifierItemPath) : ServiceName();
        // Asynchronous: Register goes on without waiting, and only a refusal, through
        // OnRegistered, takes the item back off the tray.
        sd_bus_call_method_async(Bus(), nullptr, kWatcherService, kWatcherPath, kWatcherService,
                                 "RegisterStatusNotifierItem", OnRegistered, this, "s",
                                 id.constData());
        connection.Sent();
    }

    static int OnRegistered(sd_bus_message* answer, void* userdata, sd_bus_error*) {
        // An error answer drops the item; a plain reply leaves registered as Register set it.
        if (sd_bus_message_is_method_error(answer, nullptr))
            static_cast<Native*>(userdata)->Drop(); // the watcher refused the item
        return 1;
    }

    static int OnWatcherChanged(sd_bus_message* signal, void* userdata, sd_bus_error*) {
        auto& n = *static_cast<Native*>(userdata);
        const char* name = nullptr;
        const char* before = nullptr;
        const char* now = nullptr;
        // NameOwnerChanged carries the name, its old owner and its new owner; signals for other
        // names, or while no item is registered, are ignored.
        if (sd_bus_message_read(signal, "sss", &name, &before, &now) < 0 ||
            qstrcmp(name, kWatcherService) != 0 || !n.registered)
            return 0;
        // An empty new owner means the watcher has left the bus.
        if (*now == '\0')
            n.Drop(); // the next refresh looks for a tray again
        else
            n.SendRegistration(); // a new watcher: offer the item to it
        return 0;
    }

    // The item is off the tray; the connection closes once the bus is left
    // alone, unless the item was offered again meanwhile.
    void Drop() {
        // registered goes false at once; Close waits for the event loop, and it is skipped if a
        // Register ran in between and set registered again.
        registered = false;
        Later([this] {
            if (!registered)
                Close();
        });
    }

    void Forget() {
        // Clears the flags only and leaves the connection as it is; the next Register then redoes
        // Export and the registration.
        registered = false;
        exported = false;
    }

    void Close() {
        // The connection closes first, then the flags are cleared, so a later Register opens a new
        // connection and exports again.
        connection.Close();
        Forget();
    }

    void Emit(const char* path, const char* interface, const char* member) {
        // Only for signals with no arguments: NewIcon and NewToolTip.
        sd_bus_emit_signal(Bus(), path, interface, member, nullptr);
    }
};

namespace {

using Native = StatusNotifierBus::Native;

Native& Of(void* userdata) {
    return *static_cast<Native*>(userdata);
}

// Writes an a(iiay): one (width, height, pixels) entry when picture has pixels, and an empty array
// otherwise. Each step runs only if the one before succeeded; the first negative r is returned,
// and the outer array then stays open.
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
    // One getter for every string property of the item, picked by name. Names with no match, such
    // as IconName, IconThemePath and the overlay and attention names, answer the empty string.
    // endsWith covers both IconAccessibleDesc and AttentionAccessibleDesc.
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
    // 0: there is no window id for the tray to use.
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
    // The current picture, as Show last stored it.
    return AppendPictures(reply, &Of(userdata));
}

int NoPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
             sd_bus_error*) {
    // The overlay and attention pictures: always an empty array.
    return AppendPictures(reply, nullptr);
}

int ToolTip(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
            sd_bus_error*) {
    const Native& n = Of(userdata);
    // The tooltip struct: an empty icon name, an empty picture array, then the title and text that
    // Show last stored.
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
    // Replies at once and calls Activated later, from the event loop; the call's x and y are not
    // read.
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
    // A malformed call returns the negative read result, which sd-bus turns into the error reply.
    const int r = sd_bus_message_read(call, "ii", &x, &y);
    if (r < 0)
        return r;
    // The point is captured by value, since x and y are gone by the time the handler runs.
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

// --- The menu -------------------------------------------------------------------

int NoSuchItem(sd_bus_error* error, int32_t id) {
    // sd_bus_error_setf returns a negative errno, so returning it ends the call with this
    // InvalidArgs error.
    return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "no menu item %d", int(id));
}

// "as": the names, until the list is long enough to mean all of them.
int ReadNames(sd_bus_message* call, DBusMenuNames& names) {
    // Reads names until the array ends, where read_basic returns 0, and then leaves the array.
    // Once Add refuses a name it returns 0 at once, with the rest of the array unread.
    int r = sd_bus_message_enter_container(call, 'a', "s");
    const char* name = nullptr;
    while (r >= 0 && (r = sd_bus_message_read_basic(call, 's', &name)) > 0)
        if (!names.Add(name))
            return 0;
    return r < 0 ? r : sd_bus_message_exit_container(call);
}

int AppendValue(sd_bus_message* reply, const DBusMenuProperty& property) {
    // A text property goes as a string variant; any other goes as a boolean variant of false.
    return property.IsText ? sd_bus_message_append(reply, "v", "s", property.Text.constData())
                           : sd_bus_message_append(reply, "v", "b", 0);
}

// "a{sv}"
int AppendProperties(sd_bus_message* reply, const Native& n, int32_t id,
                     const DBusMenuNames& names) {
    // One dictionary entry for each property DBusMenuProperties yields for id and names; once a
    // step fails, the rest are skipped and r is returned.
    int r = sd_bus_message_open_container(reply, 'a', "{sv}");
    for (const DBusMenuProperty& property : DBusMenuProperties(n.menu, id, names)) {
        if (r >= 0)
            r = sd_bus_message_open_container(reply, 'e', "sv");
        if (r >= 0)
            r = sd_bus_message_append(reply, "s", property.Name);
        if (r >= 0)
            r = AppendValue(reply, property);
        if (r >= 0)
            r = sd_bus_message_close_container(reply);
    }
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

// "(ia{sv}av)": the item and its children to `depth` levels.
int AppendNode(sd_bus_message* reply, const Native& n, int32_t id, int32_t depth,
               const DBusMenuNames& names) {
    // Writes id and its properties, then each child from DBusMenuChildren, wrapped in a variant
    // and written by recursion at DBusMenuChildDepth's depth; the child array is closed before the
    // struct.
    int r = sd_bus_message_open_container(reply, 'r', "ia{sv}av");
    if (r >= 0)
        r = sd_bus_message_append(reply, "i", id);
    if (r >= 0)
        r = AppendProperties(reply, n, id, names);
    if (r >= 0)
        r = sd_bus_message_open_container(reply, 'a', "v");
    for (const qint32 child : DBusMenuChildren(n.menu, id, depth)) {
        if (r >= 0)
            r = sd_bus_message_open_container(reply, 'v', "(ia{sv}av)");
        if (r >= 0)
            r = AppendNode(reply, n, child, DBusMenuChildDepth(depth), names);
        if (r >= 0)
            r = sd_bus_message_close_container(reply);
    }
    if (r >= 0)
        r = sd_bus_message_close_container(reply);
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

int Send(Message& reply, int r) {
    // The reply is sent only if every step succeeded; otherwise the negative r goes back to
    // sd-bus, and Message unrefs the unsent reply.
    return r < 0 ? r : sd_bus_message_send(reply.get());
}

Message NewReply(sd_bus_message* call, int& r) {
    sd_bus_message* reply = nullptr;
    // On failure the Message is empty and r carries the error, so each later step is skipped.
    r = sd_bus_message_new_method_return(call, &reply);
    return Message(r < 0 ? nullptr : reply);
}

int GetLayout(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    const Native& n = Of(userdata);
    int32_t parent = 0;
    int32_t depth = 0;
    DBusMenuNames names;
    // Reads the parent, the depth and the wanted names; an unknown parent gets InvalidArgs before
    // any reply is built. The reply holds the revision, then the tree from the parent.
    int r = sd_bus_message_read(call, "ii", &parent, &depth);
    if (r >= 0)
        r = ReadNames(call, names);
    if (r < 0)
        return r;
    if (!IsDBusMenuItem(n.menu, parent))
        return NoSuchItem(error, parent);
    Message reply = NewReply(call, r);
    if (r >= 0)
        r = sd_bus_message_append(reply.get(), "u", n.revision);
    if (r >= 0)
        r = AppendNode(reply.get(), n, parent, depth, names);
    return Send(reply, r);
}

// The ids of an "ai", read in place.
int ReadIds(sd_bus_message* call, const int32_t*& ids, size_t& count) {
    const void* data = nullptr;
    size_t size = 0;
    // ids points into the call message's own storage, so it stays valid only while the call does;
    // 12 bytes give a count of 3.
    const int r = sd_bus_message_read_array(call, 'i', &data, &size);
    ids = static_cast<const int32_t*>(data);
    count = size / sizeof(int32_t);
    return r;
}

int GetGroupProperties(sd_bus_message* call, void* userdata, sd_bus_error*) {
    const Native& n = Of(userdata);
    const int32_t* ids = nullptr;
    size_t count = 0;
    DBusMenuNames names;
    int r = ReadIds(call, ids, count);
    if (r >= 0)
        r = ReadNames(call, names);
    if (r < 0)
        return r;
    // Each item once, however often it is named; none named: every item.
    std::vector<bool> named(size_t(n.menu.size()) + 1, count == 0);
    for (size_t i = 0; i < count; ++i)
        if (IsDBusMenuItem(n.menu, ids[i]))
            named[size_t(ids[i])] = true;
    Message reply = NewReply(call, r);
    if (r >= 0)
        r = sd_bus_message_open_container(reply.get(), 'a', "(ia{sv})");
    // The reply follows id order, not the order asked for; ids that are no item are left out
    // without an error.
    for (int32_t id = 0; id < int32_t(named.size()); ++id) {
        if (!named[size_t(id)])
            continue;
        if (r >= 0)
            r = sd_bus_message_open_container(reply.get(), 'r', "ia{sv}");
        if (r >= 0)
            r = sd_bus_message_append(reply.get(), "i", id);
        if (r >= 0)
            r = AppendProperties(reply.get(), n, id, names);
        if (r >= 0)
            r = sd_bus_message_close_container(reply.get());
    }
    if (r >= 0)
        r = sd_bus_message_close_container(reply.get());
    return Send(reply, r);
}

int GetProperty(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    const Native& n = Of(userdata);
    int32_t id = 0;
    const char* name = nullptr;
    const int r = sd_bus_message_read(call, "is", &id, &name);
    if (r < 0)
        return r;
    if (!IsDBusMenuItem(n.menu, id))
        return NoSuchItem(error, id);
    // Fetches all of the item's properties with no names and returns the first whose name matches;
    // when none matches, the call ends in InvalidArgs.
    for (const DBusMenuProperty& property : DBusMenuProperties(n.menu, id, DBusMenuNames())) {
        if (qstrcmp(name, property.Name) != 0)
            continue;
        int written = 0;
        Message reply = NewReply(call, written);
        if (written >= 0)
            written = AppendValue(reply.get(), property);
        return Send(reply, written);
    }
    return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "item %d has no %s", int(id), name);
}

// "isvu": one event, its data and time passed over.
int ReadEvent(sd_bus_message* call, int32_t& id, const char*& event) {
    // The event's data variant is skipped, and its timestamp is read only to move past it.
    int r = sd_bus_message_read(call, "is", &id, &event);
    if (r >= 0)
        r = sd_bus_message_skip(call, "v");
    uint32_t timestamp = 0;
    if (r >= 0)
        r = sd_bus_message_read(call, "u", &timestamp);
    return r;
}

void Choose(Native& n, int entry) {
    // A negative entry means the event chose nothing, and no handler is queued.
    if (entry >= 0)
        n.Later([&n, entry] {
            if (n.handlers.EntryChosen)
                n.handlers.EntryChosen(entry);
        });
}

int Event(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    Native& n = Of(userdata);
    int32_t id = 0;
    const char* event = nullptr;
    const int r = ReadEvent(call, id, event);
    if (r < 0)
        return r;
    if (!IsDBusMenuItem(n.menu, id))
        return NoSuchItem(error, id);
    // ChosenDBusMenuEntry decides, from the item and the event name, whether an entry was chosen.
    Choose(n, ChosenDBusMenuEntry(n.menu, id, event));
    return sd_bus_reply_method_return(call, nullptr);
}

int EventGroup(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    Native& n = Of(userdata);
    std::vector<int32_t> unknown;
    int chosen = -1;
    int events = 0;
    int r = sd_bus_message_enter_container(call, 'a', "(isvu)");
    // Each (isvu) struct is one event; the 257th ends the call with LimitsExceeded before it is
    // read.
    while (r >= 0 && (r = sd_bus_message_enter_container(call, 'r', "isvu")) > 0) {
        if (++events > kLongestEventGroup)
            return sd_bus_error_set(error, SD_BUS_ERROR_LIMITS_EXCEEDED, "too many events");
        int32_t id = 0;
        const char* event = nullptr;
        r = ReadEvent(call, id, event);
        if (r >= 0)
            r = sd_bus_message_exit_container(call);
        // Unknown ids go back in idErrors. Of the events that choose an entry, only the last is
        // kept, so a group chooses at most once.
        if (r >= 0 && !IsDBusMenuItem(n.menu, id))
            unknown.push_back(id);
        else if (r >= 0 && ChosenDBusMenuEntry(n.menu, id, event) >= 0)
            chosen = ChosenDBusMenuEntry(n.menu, id, event);
    }
    if (r >= 0)
        r = sd_bus_message_exit_container(call);
    if (r < 0)
        return r;
    // The choice is queued only after the whole array has been read without error.
    Choose(n, chosen);
    Message reply = NewReply(call, r);
    if (r >= 0)
        r = sd_bus_message_append_array(reply.get(), 'i', unknown.data(),
                                        unknown.size() * sizeof(int32_t));
    return Send(reply, r);
}

int AboutToShow(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    const Native& n = Of(userdata);
    int32_t id = 0;
    const int r = sd_bus_message_read(call, "i", &id);
    if (r < 0)
        return r;
    if (!IsDBusMenuItem(n.menu, id))
        return NoSuchItem(error, id);
    return sd_bus_reply_method_return(call, "b", 0); // the layout is always current
}

int AboutToShowGroup(sd_bus_message* call, void* userdata, sd_bus_error*) {
    const Native& n = Of(userdata);
    const int32_t* ids = nullptr;
    size_t count = 0;
    int r = ReadIds(call, ids, count);
    if (r < 0)
        return r;
    std::vector<int32_t> unknown;
    for (size_t i = 0; i < count; ++i)
        if (!IsDBusMenuItem(n.menu, ids[i]))
            unknown.push_back(ids[i]);
    // Two arrays: updatesNeeded, always empty, then idErrors with each asked id that is no item,
    // repeats included.
    Message reply = NewReply(call, r);
    if (r >= 0) // no update needed
        r = sd_bus_message_append_array(reply.get(), 'i', nullptr, 0);
    if (r >= 0)
        r = sd_bus_message_append_array(reply.get(), 'i', unknown.data(),
                                        unknown.size() * sizeof(int32_t));
    return Send(reply, r);
}

// --- The menu's properties -------------------------------------------------------

int MenuVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                sd_bus_error*) {
    return sd_bus_message_append(reply, "u", kMenuProtocolVersion);
}

int TextDirection(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                  void* userdata, sd_bus_error*) {
    // The rightToLeft that Register was given.
    return sd_bus_message_append(reply, "s", Of(userdata).rightToLeft ? "rtl" : "ltr");
}

int MenuStatus(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
               sd_bus_error*) {
    return sd_bus_message_append(reply, "s", "normal");
}

int NoThemePaths(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                 sd_bus_error*) {
    // An empty string array: the count 0 is the array's length.
    return sd_bus_message_append(reply, "as", 0);
}

// Properties that change are read when the tray fetches them, after the
// item's own signal: none sends PropertiesChanged.
constexpr uint64_t kChanges = 0;
// Marks a property whose value does not change while the object is exported.
constexpr uint64_t kFixed = SD_BUS_VTABLE_PROPERTY_CONST;

// The item's interface. Every getter and method gets this Native as userdata from Export, and
// TextProperty answers all the string properties. Of the signals listed, only NewIcon and
// NewToolTip are sent, by Show.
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
                             ContextMenu, 0),
    SD_BUS_METHOD_WITH_NAMES("Activate", "ii", SD_BUS_PARAM(x) SD_BUS_PARAM(y), "", "", Activate,
                             0),
    SD_BUS_METHOD_WITH_NAMES("SecondaryActivate", "ii", SD_BUS_PARAM(x) SD_BUS_PARAM(y), "", "",
                             Nothing, 0),
    SD_BUS_METHOD_WITH_NAMES("Scroll", "is", SD_BUS_PARAM(delta) SD_BUS_PARAM(orientation), "", "",
                             Nothing, 0),
    SD_BUS_METHOD_WITH_NAMES("ProvideXdgActivationToken", "s", SD_BUS_PARAM(token), "", "", Nothing,
                             0),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
    SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL_WITH_NAMES("NewStatus", "s", SD_BUS_PARAM(status), 0),
    SD_BUS_VTABLE_END,
};

// The menu's interface at kDBusMenuPath; of its signals, only LayoutUpdated is sent, by SetMenu.
const sd_bus_vtable kMenuVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Version", "u", MenuVersion, 0, kFixed),
    SD_BUS_PROPERTY("TextDirection", "s", TextDirection, 0, kFixed),
    SD_BUS_PROPERTY("Status", "s", MenuStatus, 0, kFixed),
    SD_BUS_PROPERTY("IconThemePath", "as", NoThemePaths, 0, kFixed),
    SD_BUS_METHOD_WITH_NAMES(
        "GetLayout", "iias",
        SD_BUS_PARAM(parentId) SD_BUS_PARAM(recursionDepth) SD_BUS_PARAM(propertyNames),
        "u(ia{sv}av)", SD_BUS_PARAM(revision) SD_BUS_PARAM(layout), GetLayout, 0),
    SD_BUS_METHOD_WITH_NAMES("GetGroupProperties", "aias",
                             SD_BUS_PARAM(ids) SD_BUS_PARAM(propertyNames), "a(ia{sv})",
                             SD_BUS_PARAM(properties), GetGroupProperties, 0),
    SD_BUS_METHOD_WITH_NAMES("GetProperty", "is", SD_BUS_PARAM(id) SD_BUS_PARAM(name), "v",
                             SD_BUS_PARAM(value), GetProperty, 0),
    SD_BUS_METHOD_WITH_NAMES("Event", "isvu",
                             SD_BUS_PARAM(id) SD_BUS_PARAM(eventId) SD_BUS_PARAM(data)
                                 SD_BUS_PARAM(timestamp),
                             "", "", Event, 0),
    SD_BUS_METHOD_WITH_NAMES("EventGroup", "a(isvu)", SD_BUS_PARAM(events), "ai",
                             SD_BUS_PARAM(idErrors), EventGroup, 0),
    SD_BUS_METHOD_WITH_NAMES("AboutToShow", "i", SD_BUS_PARAM(id), "b", SD_BUS_PARAM(needUpdate),
                             AboutToShow, 0),
    SD_BUS_METHOD_WITH_NAMES("AboutToShowGroup", "ai", SD_BUS_PARAM(ids), "aiai",
                             SD_BUS_PARAM(updatesNeeded) SD_BUS_PARAM(idErrors), AboutToShowGroup,
                             0),
    SD_BUS_SIGNAL_WITH_NAMES("ItemsPropertiesUpdated", "a(ia{sv})a(ias)",
                             SD_BUS_PARAM(updatedProps) SD_BUS_PARAM(removedProps), 0),
    SD_BUS_SIGNAL_WITH_NAMES("LayoutUpdated", "ui", SD_BUS_PARAM(revision) SD_BUS_PARAM(parent), 0),
    SD_BUS_SIGNAL_WITH_NAMES("ItemActivationRequested", "iu",
                             SD_BUS_PARAM(id) SD_BUS_PARAM(timestamp), 0),
    SD_BUS_VTABLE_END,
};

} // namespace

// The objects, and a watch on the watcher, once per connection.
bool StatusNotifierBus::Native::Export() {
    // Once true, it stays true until Forget. The three steps are chained, so a failure skips the
    // steps after it. The match is what lets OnWatcherChanged follow a watcher that leaves or
    // restarts.
    if (exported)
        return true;
    exported = sd_bus_add_object_vtable(Bus(), nullptr, kStatusNotifierItemPath, kItemInterface,
                                        kItemVtable, this) >= 0 &&
               sd_bus_add_object_vtable(Bus(), nullptr, kDBusMenuPath, kMenuInterface, kMenuVtable,
                                        this) >= 0 &&
               sd_bus_add_match_async(Bus(), nullptr, kWatcherOwnerMatch, OnWatcherChanged, nullptr,
                                      this) >= 0;
    return exported;
}

StatusNotifierBus::StatusNotifierBus(StatusNotifierHandlers handlers)
    : native_(std::make_unique<Native>()) {
    // Native is built first, with its connection; the handlers are moved in afterwards.
    native_->handlers = std::move(handlers);
}

// Defined here, where Native is a complete type, so that the unique_ptr can delete it.
StatusNotifierBus::~StatusNotifierBus() = default;

bool StatusNotifierBus::Registered() const {
    return native_->registered;
}

bool StatusNotifierBus::BusSilent() const {
    return native_->connection.Silent();
}

bool StatusNotifierBus::Register(QList<DBusMenuEntry> menu, bool rightToLeft) {
    Native& n = *native_;
    // While registered it returns true at once, and the menu and direction given are not taken.
    if (n.registered)
        return true;
    n.menu = std::move(menu);
    n.rightToLeft = rightToLeft;
    // The connection stays for the next look, unless it broke.
    if (!n.connection.Open() || !n.HostRuns())
        return false;
    // Export runs once per connection; a failure here closes the connection, so the next try
    // starts fresh.
    if (!n.Export() || (!kRegisterByPath && !n.TakeName())) {
        n.Close();
        return false;
    }
    n.SendRegistration();
    // Set as soon as the registration is sent, before the watcher answers; a refusal clears it
    // later through OnRegistered.
    n.registered = true;
    return true;
}

void StatusNotifierBus::SetMenu(QList<DBusMenuEntry> menu) {
    Native& n = *native_;
    n.menu = std::move(menu);
    // The revision moves on even when nothing is exported, so the next GetLayout already reports a
    // newer one.
    ++n.revision;
    if (!n.exported)
        return;
    // LayoutUpdated with parent 0 tells the tray to fetch the layout again from the root.
    sd_bus_emit_signal(n.Bus(), kDBusMenuPath, kMenuInterface, "LayoutUpdated", "ui", n.revision,
                       0);
    n.connection.Sent();
}

void StatusNotifierBus::Show(const QImage& miniature, const StatusNotifierTooltip& tooltip) {
    Native& n = *native_;
    if (!n.registered)
        return;
    QByteArray pixels = StatusNotifierPixels(miniature);
    // NewIcon is sent only when the pixels or the size differ from the last picture; a miniature
    // that has not changed since the last second sends nothing.
    if (pixels != n.pixels || miniature.width() != n.width || miniature.height() != n.height) {
        n.pixels = std::move(pixels);
        n.width = miniature.width();
        n.height = miniature.height();
        n.Emit(kStatusNotifierItemPath, kItemInterface, "NewIcon");
    }
    QByteArray title = tooltip.Title.toUtf8();
    QByteArray text = tooltip.Text.toUtf8();
    // NewToolTip likewise, only when the title or the text differs.
    if (title != n.title || text != n.text) {
        n.title = std::move(title);
        n.text = std::move(text);
        n.Emit(kStatusNotifierItemPath, kItemInterface, "NewToolTip");
    }
    n.connection.Sent();
}

void StatusNotifierBus::Remove() {
    // Closes the connection and clears both flags; the next Register starts from a new connection.
    native_->Close();
}

} // namespace tikloom

#pragma GCC diagnostic pop
