// Each call is answered from the entries, in work bounded by the menu's
// size: property names past the few an item has are not read, ids named
// again are answered once, and a group of more events than a tray sends is
// refused rather than read event by event.

#include "clock/platform/tray/dbus_menu_object.h"

#include "clock/platform/tray/sd_bus_header.h"

#include <vector>

// sd-bus's vtable macros are C designated initializers, which C++17 takes
// as an extension.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tikloom {

namespace {

constexpr uint32_t kMenuProtocolVersion = 3;
// A tray sends an event or two at a time.
constexpr int kLongestEventGroup = 256;
// Marks a property whose value sd-bus may treat as unchanging, so no change signal is expected for
// it.
constexpr uint64_t kFixed = SD_BUS_VTABLE_PROPERTY_CONST;
// Any program of the session may call the methods, as it may send the
// clock's other requests: sd-bus would otherwise ask the bus who the caller
// is at each call (a round trip), and refuse a caller that has already gone.
constexpr uint64_t kAnyone = SD_BUS_VTABLE_UNPRIVILEGED;

// The userdata is the DBusMenuObject given when the vtable was added; it is not checked.
DBusMenuObject& Of(void* userdata) {
    return *static_cast<DBusMenuObject*>(userdata);
}

// --- Methods -------------------------------------------------------------------

int NoSuchItem(sd_bus_error* error, int32_t id) {
    // The negative result makes sd-bus answer the call with an InvalidArgs error naming the id.
    return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "no menu item %d", int(id));
}

// "as": the names, until the list is long enough to mean all of them.
int ReadNames(sd_bus_message* call, DBusMenuNames& names) {
    // When names.Add refuses a name, this returns 0 at once and leaves the rest of the array
    // unread. Callers only test for a negative result, and in both methods that read names nothing
    // follows the names.
    int r = sd_bus_message_enter_container(call, 'a', "s");
    const char* name = nullptr;
    // The loop ends when read_basic returns 0 at the array's end, or on a negative error.
    while (r >= 0 && (r = sd_bus_message_read_basic(call, 's', &name)) > 0)
        if (!names.Add(name))
            return 0;
    return r < 0 ? r : sd_bus_message_exit_container(call);
}

int AppendValue(sd_bus_message* reply, const DBusMenuProperty& property) {
    // Any property that is not text is sent as a boolean variant holding false.
    return property.IsText ? sd_bus_message_append(reply, "v", "s", property.Text.constData())
                           : sd_bus_message_append(reply, "v", "b", 0);
}

// "a{sv}"
int AppendProperties(sd_bus_message* reply, const DBusMenuObject& n, int32_t id,
                     const DBusMenuNames& names) {
    // r carries the first failure: after it every later step is skipped, and the dictionary is
    // closed only if all entries were written.
    int r = sd_bus_message_open_container(reply, 'a', "{sv}");
    for (const DBusMenuProperty& property : DBusMenuProperties(n.Entries, id, names)) {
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
int AppendNode(sd_bus_message* reply, const DBusMenuObject& n, int32_t id, int32_t depth,
               const DBusMenuNames& names) {
    int r = sd_bus_message_open_container(reply, 'r', "ia{sv}av");
    if (r >= 0)
        r = sd_bus_message_append(reply, "i", id);
    if (r >= 0)
        r = AppendProperties(reply, n, id, names);
    if (r >= 0)
        r = sd_bus_message_open_container(reply, 'a', "v");
    // Each child is wrapped in a variant holding its own (ia{sv}av), built one level deeper
    // through DBusMenuChildDepth.
    for (const qint32 child : DBusMenuChildren(n.Entries, id, depth)) {
        if (r >= 0)
            r = sd_bus_message_open_container(reply, 'v', "(ia{sv}av)");
        if (r >= 0)
            r = AppendNode(reply, n, child, DBusMenuChildDepth(depth), names);
        if (r >= 0)
            r = sd_bus_message_close_container(reply);
    }
    // The first close ends the children's array; the one below ends the item's struct.
    if (r >= 0)
        r = sd_bus_message_close_container(reply);
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

int Send(SdBusMessage& reply, int r) {
    // Sends only if every step before it succeeded; a negative r instead becomes the handler's
    // result, and sd-bus answers with an error.
    return r < 0 ? r : sd_bus_message_send(reply.get());
}

// r reports through the reference whether the reply could be made; on failure the wrapper holds
// null.
SdBusMessage NewReply(sd_bus_message* call, int& r) {
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(call, &reply);
    return SdBusMessage(r < 0 ? nullptr : reply);
}

// Reads parent, depth and names, refuses an unknown parent, then answers with the revision
// followed by the parent's subtree.
int GetLayout(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    const DBusMenuObject& n = Of(userdata);
    int32_t parent = 0;
    int32_t depth = 0;
    DBusMenuNames names;
    int r = sd_bus_message_read(call, "ii", &parent, &depth);
    if (r >= 0)
        r = ReadNames(call, names);
    if (r < 0)
        return r;
    // Checked before any reply is built, so an unknown parent produces only the error.
    if (!IsDBusMenuItem(n.Entries, parent))
        return NoSuchItem(error, parent);
    SdBusMessage reply = NewReply(call, r);
    if (r >= 0)
        r = sd_bus_message_append(reply.get(), "u", n.Revision);
    if (r >= 0)
        r = AppendNode(reply.get(), n, parent, depth, names);
    return Send(reply, r);
}

// The ids of an "ai", read in place.
int ReadIds(sd_bus_message* call, const int32_t*& ids, size_t& count) {
    const void* data = nullptr;
    size_t size = 0;
    // The pointer refers into the call message itself, so ids are valid only while the call is
    // being handled. count is bytes over four: 12 bytes give 3 ids.
    const int r = sd_bus_message_read_array(call, 'i', &data, &size);
    ids = static_cast<const int32_t*>(data);
    count = size / sizeof(int32_t);
    return r;
}

int GetGroupProperties(sd_bus_message* call, void* userdata, sd_bus_error*) {
    const DBusMenuObject& n = Of(userdata);
    const int32_t* ids = nullptr;
    size_t count = 0;
    DBusMenuNames names;
    int r = ReadIds(call, ids, count);
    if (r >= 0)
        r = ReadNames(call, names);
    if (r < 0)
        return r;
    // Each item once, however often it is named; none named: every item.
    std::vector<bool> named(size_t(n.Entries.size()) + 1, count == 0);
    for (size_t i = 0; i < count; ++i)
        if (IsDBusMenuItem(n.Entries, ids[i]))
            named[size_t(ids[i])] = true;
    SdBusMessage reply = NewReply(call, r);
    if (r >= 0)
        r = sd_bus_message_open_container(reply.get(), 'a', "(ia{sv})");
    // Answers come in ascending id order, whatever order the call named them in.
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
    const DBusMenuObject& n = Of(userdata);
    int32_t id = 0;
    const char* name = nullptr;
    const int r = sd_bus_message_read(call, "is", &id, &name);
    if (r < 0)
        return r;
    if (!IsDBusMenuItem(n.Entries, id))
        return NoSuchItem(error, id);
    // Takes the item's properties with a default-made name set and answers the first whose name
    // matches.
    for (const DBusMenuProperty& property : DBusMenuProperties(n.Entries, id, DBusMenuNames())) {
        if (qstrcmp(name, property.Name) != 0)
            continue;
        int written = 0;
        SdBusMessage reply = NewReply(call, written);
        if (written >= 0)
            written = AppendValue(reply.get(), property);
        return Send(reply, written);
    }
    // No property of that name: the error names both the item and the property.
    return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "item %d has no %s", int(id), name);
}

// "isvu": one event, its data and time passed over.
int ReadEvent(sd_bus_message* call, int32_t& id, const char*& event) {
    // The event's data variant is skipped, and its timestamp is read into a local and dropped.
    int r = sd_bus_message_read(call, "is", &id, &event);
    if (r >= 0)
        r = sd_bus_message_skip(call, "v");
    uint32_t timestamp = 0;
    if (r >= 0)
        r = sd_bus_message_read(call, "u", &timestamp);
    return r;
}

void Choose(const DBusMenuObject& n, int entry) {
    // A negative entry means the event chose nothing; Chosen may also be unset.
    if (entry >= 0 && n.Chosen)
        n.Chosen(entry);
}

int Event(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    DBusMenuObject& n = Of(userdata);
    int32_t id = 0;
    const char* event = nullptr;
    const int r = ReadEvent(call, id, event);
    if (r < 0)
        return r;
    if (!IsDBusMenuItem(n.Entries, id))
        return NoSuchItem(error, id);
    // Chosen runs inside the sd-bus handler, before the empty reply goes out.
    Choose(n, ChosenDBusMenuEntry(n.Entries, id, event));
    return sd_bus_reply_method_return(call, nullptr);
}

// Unknown ids are collected for the reply. Only the last event that chooses an entry counts:
// events choosing entries 1 and then 3 trigger entry 3 alone, once.
int EventGroup(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    DBusMenuObject& n = Of(userdata);
    std::vector<int32_t> unknown;
    int chosen = -1;
    int events = 0;
    int r = sd_bus_message_enter_container(call, 'a', "(isvu)");
    // Each struct is one event; enter_container returns 0 at the array's end.
    while (r >= 0 && (r = sd_bus_message_enter_container(call, 'r', "isvu")) > 0) {
        // Counted before the event is read. The 257th event fails the whole call with
        // LimitsExceeded, and nothing from the group is chosen.
        if (++events > kLongestEventGroup)
            return sd_bus_error_set(error, SD_BUS_ERROR_LIMITS_EXCEEDED, "too many events");
        int32_t id = 0;
        const char* event = nullptr;
        r = ReadEvent(call, id, event);
        if (r >= 0)
            r = sd_bus_message_exit_container(call);
        // An event on an unknown id, or one whose data could not be read, is passed over. Only a
        // readable event on a known item can choose an entry.
        if (r >= 0 && !IsDBusMenuItem(n.Entries, id))
            unknown.push_back(id);
        else if (r >= 0 && ChosenDBusMenuEntry(n.Entries, id, event) >= 0)
            chosen = ChosenDBusMenuEntry(n.Entries, id, event);
    }
    if (r >= 0)
        r = sd_bus_message_exit_container(call);
    if (r < 0)
        return r;
    // Runs only after the whole group has been read without error, so a malformed group chooses
    // nothing.
    Choose(n, chosen);
    SdBusMessage reply = NewReply(call, r);
    if (r >= 0)
        r = sd_bus_message_append_array(reply.get(), 'i', unknown.data(),
                                        unknown.size() * sizeof(int32_t));
    return Send(reply, r);
}

int AboutToShow(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    const DBusMenuObject& n = Of(userdata);
    int32_t id = 0;
    const int r = sd_bus_message_read(call, "i", &id);
    if (r < 0)
        return r;
    if (!IsDBusMenuItem(n.Entries, id))
        return NoSuchItem(error, id);
    // Always false: the tray is told no update is needed before showing.
    return sd_bus_reply_method_return(call, "b", 0); // the layout is always current
}

// Every id is checked, but no update is ever asked for; only the ids that name no item are
// reported.
int AboutToShowGroup(sd_bus_message* call, void* userdata, sd_bus_error*) {
    const DBusMenuObject& n = Of(userdata);
    const int32_t* ids = nullptr;
    size_t count = 0;
    int r = ReadIds(call, ids, count);
    if (r < 0)
        return r;
    std::vector<int32_t> unknown;
    for (size_t i = 0; i < count; ++i)
        if (!IsDBusMenuItem(n.Entries, ids[i]))
            unknown.push_back(ids[i]);
    SdBusMessage reply = NewReply(call, r);
    if (r >= 0) // no update needed
        r = sd_bus_message_append_array(reply.get(), 'i', nullptr, 0);
    if (r >= 0)
        r = sd_bus_message_append_array(reply.get(), 'i', unknown.data(),
                                        unknown.size() * sizeof(int32_t));
    return Send(reply, r);
}

// --- Properties ----------------------------------------------------------------

int MenuVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                sd_bus_error*) {
    return sd_bus_message_append(reply, "u", kMenuProtocolVersion);
}

int TextDirection(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                  void* userdata, sd_bus_error*) {
    return sd_bus_message_append(reply, "s", Of(userdata).RightToLeft ? "rtl" : "ltr");
}

int MenuStatus(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
               sd_bus_error*) {
    return sd_bus_message_append(reply, "s", "normal");
}

int NoThemePaths(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                 sd_bus_error*) {
    // An empty string array.
    return sd_bus_message_append(reply, "as", 0);
}

// The signals are declared so that introspection lists them; nothing in this file emits them.
const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Version", "u", MenuVersion, 0, kFixed),
    SD_BUS_PROPERTY("TextDirection", "s", TextDirection, 0, kFixed),
    SD_BUS_PROPERTY("Status", "s", MenuStatus, 0, kFixed),
    SD_BUS_PROPERTY("IconThemePath", "as", NoThemePaths, 0, kFixed),
    SD_BUS_METHOD_WITH_NAMES(
        "GetLayout", "iias",
        SD_BUS_PARAM(parentId) SD_BUS_PARAM(recursionDepth) SD_BUS_PARAM(propertyNames),
        "u(ia{sv}av)", SD_BUS_PARAM(revision) SD_BUS_PARAM(layout), GetLayout, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("GetGroupProperties", "aias",
                             SD_BUS_PARAM(ids) SD_BUS_PARAM(propertyNames), "a(ia{sv})",
                             SD_BUS_PARAM(properties), GetGroupProperties, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("GetProperty", "is", SD_BUS_PARAM(id) SD_BUS_PARAM(name), "v",
                             SD_BUS_PARAM(value), GetProperty, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("Event", "isvu",
                             SD_BUS_PARAM(id) SD_BUS_PARAM(eventId) SD_BUS_PARAM(data)
                                 SD_BUS_PARAM(timestamp),
                             "", "", Event, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("EventGroup", "a(isvu)", SD_BUS_PARAM(events), "ai",
                             SD_BUS_PARAM(idErrors), EventGroup, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("AboutToShow", "i", SD_BUS_PARAM(id), "b", SD_BUS_PARAM(needUpdate),
                             AboutToShow, kAnyone),
    SD_BUS_METHOD_WITH_NAMES("AboutToShowGroup", "ai", SD_BUS_PARAM(ids), "aiai",
                             SD_BUS_PARAM(updatesNeeded) SD_BUS_PARAM(idErrors), AboutToShowGroup,
                             kAnyone),
    SD_BUS_SIGNAL_WITH_NAMES("ItemsPropertiesUpdated", "a(ia{sv})a(ias)",
                             SD_BUS_PARAM(updatedProps) SD_BUS_PARAM(removedProps), 0),
    SD_BUS_SIGNAL_WITH_NAMES("LayoutUpdated", "ui", SD_BUS_PARAM(revision) SD_BUS_PARAM(parent), 0),
    SD_BUS_SIGNAL_WITH_NAMES("ItemActivationRequested", "iu",
                             SD_BUS_PARAM(id) SD_BUS_PARAM(timestamp), 0),
    SD_BUS_VTABLE_END,
};

} // namespace

// Returns the static table, which stays valid for the whole run of the program.
const sd_bus_vtable* DBusMenuVtable() {
    return kVtable;
}

} // namespace tikloom

#pragma GCC diagnostic pop
