// The item offers what every StatusNotifier tray reads (category, id, title,
// status, picture and its description for screen readers, tooltip, menu)
// and leaves the rest empty: no icon names from a theme, no overlay, no
// attention state. A tray learns of a new picture or tooltip by a signal and
// fetches it; one that has not changed sends no signal. Each call is
// answered once, by a reply or an error, and its arguments are read only
// after they were found to be what their signature says.

#include "clock/core/status_notifier_service.h"

#include "clock/core/dbus_menu_layout.h"
#include "clock/core/status_notifier_introspection.h"
#include "clock/core/tooltip_text.h"

#include <algorithm>

namespace tikloom {

namespace {

// These are the interface names a call is matched against. A call whose interface field is empty
// matches by member name alone (see Match).
const char kItemInterface[] = "org.kde.StatusNotifierItem";
const char kMenuInterface[] = "com.canonical.dbusmenu";
const char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
const char kIntrospectableInterface[] = "org.freedesktop.DBus.Introspectable";
const char kPeerInterface[] = "org.freedesktop.DBus.Peer";

// These error names are sent through ErrorReply, each with a short text naming the path,
// interface, member, property or id that was not accepted.
const char kUnknownObject[] = "org.freedesktop.DBus.Error.UnknownObject";
const char kUnknownInterface[] = "org.freedesktop.DBus.Error.UnknownInterface";
const char kUnknownMethod[] = "org.freedesktop.DBus.Error.UnknownMethod";
const char kUnknownProperty[] = "org.freedesktop.DBus.Error.UnknownProperty";
const char kReadOnly[] = "org.freedesktop.DBus.Error.PropertyReadOnly";
const char kInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";

// These are the fixed values of the Id, Category and Status properties. The status never leaves
// Active, so NewStatus is never emitted.
const char kItemId[] = "tikloom";
const char kCategory[] = "ApplicationStatus";
const char kActive[] = "Active";
// Reported as the menu's Version property and written as a D-Bus uint32.
constexpr quint32 kMenuProtocolVersion = 3;

// None stands for every path that is neither "/" nor the item's or the menu's path.
enum class Object { None, Root, Item, Menu };

// Paths are compared byte for byte, so any path differing from these three in even one byte yields
// None, and Dispatch answers with UnknownObject.
Object ObjectAt(const QByteArray& path) {
    if (path == kStatusNotifierItemPath)
        return Object::Item;
    if (path == kDBusMenuPath)
        return Object::Menu;
    return path == "/" ? Object::Root : Object::None;
}

// Any object other than Item maps to the menu interface, Root included; OwnInterface rules Root
// out before this result is used.
const char* InterfaceOf(Object object) {
    return object == Object::Item ? kItemInterface : kMenuInterface;
}

// The reply is addressed back to the caller and tied to the call through ReplySerial. With the
// default arguments it is an empty reply, for methods that return nothing.
DBusMessage Reply(const DBusMessage& call, const char* signature = "",
                  const QByteArray& body = {}) {
    DBusMessage reply;
    reply.Type = DBusType::MethodReturn;
    reply.ReplySerial = call.Serial;
    reply.Destination = call.Sender;
    reply.Signature = signature;
    reply.Body = body;
    return reply;
}

// An error is a method reply turned into an Error whose body is one string, so its signature is
// "s".
DBusMessage ErrorReply(const DBusMessage& call, const char* name, const QByteArray& text) {
    DBusWriter body;
    body.String(text);
    DBusMessage reply = Reply(call, "s", body.Bytes());
    reply.Type = DBusType::Error;
    reply.ErrorName = name;
    return reply;
}

// Writes an a(iiay) value. The array is empty when there is no picture or the picture has no
// pixels; otherwise it holds exactly one (width, height, bytes) struct. The array is aligned to 8
// because its elements are structs.
void WritePictures(DBusWriter& out, const StatusNotifierPicture* picture) {
    const DBusWriter::Array pictures = out.BeginArray(8);
    if (picture != nullptr && !picture->Pixels.isEmpty()) {
        out.BeginStruct();
        out.Int32(picture->Width);
        out.Int32(picture->Height);
        out.Bytes(picture->Pixels);
    }
    out.EndArray(pictures);
}

// Reads an "as" argument, appending to `names`. The loop ends at the array's end or at the first
// string that fails to read, and the reader's Ok state then tells which of the two happened.
bool ReadNames(DBusReader& in, DBusMenuNames& names) {
    qsizetype end = 0;
    if (!in.BeginArray(4, end))
        return false;
    QByteArray name;
    while (in.More(end) && in.String(name))
        names.append(name);
    return in.Ok();
}

} // namespace

// Every handler is a static member of this nested struct, so it can read the service's private
// state through Outcome::Self without being a method of the service.
struct StatusNotifierService::Calls {
    using Service = StatusNotifierService;

    // Holds what a handler works on: the service (read-only), the call, the list that receives its
    // one reply, and the request the caller acts on after Answer returns.
    struct Outcome {
        const Service& Self;
        const DBusMessage& Call;
        QList<DBusMessage>& Replies;
        StatusNotifierRequest& Request;
        void Answer(const char* signature = "", const QByteArray& body = {}) {
            Replies.append(Reply(Call, signature, body));
        }
        void Refuse(const char* name, const QByteArray& text) {
            Replies.append(ErrorReply(Call, name, text));
        }
    };
    using Handler = void (*)(Outcome&, DBusReader&);
    // One row of a dispatch table. A call matches a row by member and interface, and it must also
    // have exactly this argument signature to reach Call.
    struct Method {
        const char* Interface;
        const char* Member;
        const char* Signature;
        Handler Call;
    };

    // --- Properties ---------------------------------------------------------

    struct Property {
        const char* Name;
        const char* Type;
    };
    // Item properties, in the order GetAll reports them. Each Type becomes the variant's
    // signature, so it must agree with what WriteItemProperty writes for that name.
    static constexpr Property kItemProperties[] = {
        {"Category", "s"},
        {"Id", "s"},
        {"Title", "s"},
        {"Status", "s"},
        {"WindowId", "i"},
        {"IconThemePath", "s"},
        {"Menu", "o"},
        {"ItemIsMenu", "b"},
        {"IconName", "s"},
        {"IconPixmap", "a(iiay)"},
        {"OverlayIconName", "s"},
        {"OverlayIconPixmap", "a(iiay)"},
        {"AttentionIconName", "s"},
        {"AttentionIconPixmap", "a(iiay)"},
        {"AttentionMovieName", "s"},
        {"ToolTip", "(sa(iiay)ss)"},
        {"IconAccessibleDesc", "s"},
        {"AttentionAccessibleDesc", "s"},
    };
    // Menu properties. As with the item, each listed type must match what WriteMenuProperty writes
    // for that name.
    static constexpr Property kMenuProperties[] = {
        {"Version", "u"},
        {"TextDirection", "s"},
        {"Status", "s"},
        {"IconThemePath", "as"},
    };

    // Picks the value by name. IconPixmap must be tested before the endsWith("Pixmap") branch,
    // which gives the overlay and attention pictures an empty array. The names that fall through
    // to the end (IconName, IconThemePath, OverlayIconName, AttentionIconName, AttentionMovieName)
    // are all of type "s" and get an empty string.
    static void WriteItemProperty(const Service& self, DBusWriter& out, const QByteArray& name) {
        if (name == "Category")
            out.String(kCategory);
        else if (name == "Id")
            out.String(kItemId);
        else if (name == "Title")
            out.String(kTrayTitle);
        else if (name == "Status")
            out.String(kActive);
        else if (name == "WindowId")
            out.Int32(0);
        else if (name == "Menu")
            out.ObjectPath(kDBusMenuPath);
        else if (name == "ItemIsMenu")
            out.Bool(false); // activation is the item's own
        else if (name == "IconPixmap")
            WritePictures(out, &self.picture_);
        else if (name.endsWith("Pixmap"))
            WritePictures(out, nullptr);
        else if (name == "ToolTip")
            WriteToolTip(self, out);
        else if (name.endsWith("AccessibleDesc"))
            out.String(self.description_); // no attention state: the same text
        else
            out.String({}); // the names of icons from a theme: none
    }

    // Writes the (sa(iiay)ss) struct in order: an empty icon name, an empty picture array, then
    // the title and the text that SetTooltip stored as UTF-8.
    static void WriteToolTip(const Service& self, DBusWriter& out) {
        out.BeginStruct();
        out.String({}); // no icon of its own
        WritePictures(out, nullptr);
        out.String(self.tooltipTitle_);
        out.String(self.tooltipText_);
    }

    // Any name other than Version, TextDirection or Status gets an empty string array. That fits
    // only IconThemePath, so callers must pass names taken from kMenuProperties.
    static void WriteMenuProperty(const Service& self, DBusWriter& out, const QByteArray& name) {
        if (name == "Version") {
            out.Uint32(kMenuProtocolVersion);
        } else if (name == "TextDirection") {
            out.String(self.rightToLeft_ ? "rtl" : "ltr");
        } else if (name == "Status") {
            out.String("normal");
        } else { // IconThemePath: none
            const DBusWriter::Array none = out.BeginArray(4);
            out.EndArray(none);
        }
    }

    // A linear search with exact, case-sensitive comparison; it returns nullptr for a name the
    // table lacks.
    template <size_t N>
    static const Property* Find(const Property (&properties)[N], const QByteArray& name) {
        for (const Property& property : properties)
            if (name == property.Name)
                return &property;
        return nullptr;
    }

    // Writes the variant's signature from the table and then its value. It is only reached for
    // Item or Menu, because Get and GetAll stop at OwnInterface for Root.
    static void WriteProperty(const Service& self, Object object, DBusWriter& out,
                              const Property& property) {
        out.Variant(property.Type);
        if (object == Object::Item)
            WriteItemProperty(self, out, property.Name);
        else
            WriteMenuProperty(self, out, property.Name);
    }

    // An empty interface counts as the object's own. For example, Get("", "Id") on the item path
    // finds Id, while Get with the menu interface on the item path finds nothing.
    static bool OwnInterface(Object object, const QByteArray& interface) {
        return object != Object::Root && (interface.isEmpty() || interface == InterfaceOf(object));
    }

    // Every object other than Item searches the menu table.
    static const Property* PropertyOf(Object object, const QByteArray& name) {
        return object == Object::Item ? Find(kItemProperties, name) : Find(kMenuProperties, name);
    }

    // Dispatch has already checked that the body holds "ss", so these reads are not tested.
    static void Get(Outcome& o, DBusReader& in) {
        QByteArray interface;
        QByteArray name;
        in.String(interface);
        in.String(name);
        const Object object = ObjectAt(o.Call.Path);
        const Property* property =
            OwnInterface(object, interface) ? PropertyOf(object, name) : nullptr;
        // A foreign interface and an unknown name both end here as UnknownProperty, with the
        // property name in the error text.
        if (property == nullptr)
            return o.Refuse(kUnknownProperty, "no property " + name);
        DBusWriter out;
        WriteProperty(o.Self, object, out, *property);
        o.Answer("v", out.Bytes());
    }

    // A foreign interface, or the root object, yields an empty dictionary rather than an error.
    // Each entry is written as a struct of the name followed by the variant.
    static void GetAll(Outcome& o, DBusReader& in) {
        QByteArray interface;
        in.String(interface);
        const Object object = ObjectAt(o.Call.Path);
        DBusWriter out;
        const DBusWriter::Array all = out.BeginArray(8);
        const auto add = [&](const Property& property) {
            out.BeginStruct();
            out.String(property.Name);
            WriteProperty(o.Self, object, out, property);
        };
        if (OwnInterface(object, interface)) {
            if (object == Object::Item)
                std::for_each(std::begin(kItemProperties), std::end(kItemProperties), add);
            else
                std::for_each(std::begin(kMenuProperties), std::end(kMenuProperties), add);
        }
        out.EndArray(all);
        o.Answer("a{sv}", out.Bytes());
    }

    // Every Set is refused, whatever the interface or name, without checking that the property
    // exists.
    static void Set(Outcome& o, DBusReader&) {
        o.Refuse(kReadOnly, "the properties are read-only");
    }

    // The XML depends only on the call's path, which ObjectAt has already accepted in Dispatch.
    static void Introspect(Outcome& o, DBusReader&) {
        DBusWriter out;
        out.String(StatusNotifierIntrospection(o.Call.Path));
        o.Answer("s", out.Bytes());
    }

    // Answers with an empty reply for calls that are accepted but have no effect here.
    static void Nothing(Outcome& o, DBusReader&) { o.Answer(); }

    // --- The item ------------------------------------------------------------

    static void Activate(Outcome& o, DBusReader&) {
        // The service only records the click; the owner acts on the request that Answer returns.
        // The coordinates are not read.
        o.Request.Activate = true;
        o.Answer();
    }

    static void ContextMenu(Outcome& o, DBusReader& in) {
        qint32 x = 0;
        qint32 y = 0;
        in.Int32(x);
        in.Int32(y);
        // The click position travels with the request, so the owner can place the menu there.
        o.Request.ShowMenu = true;
        o.Request.MenuAt = QPoint(x, y);
        o.Answer();
    }

    // --- The menu ---------------------------------------------------------

    static bool IsItem(const Service& self, qint32 id) { return IsDBusMenuItem(self.menu_, id); }

    // The parent must be an existing item, or the call is refused with InvalidArgs. The reply
    // starts with the current revision, the same number SetMenu sent in its last LayoutUpdated. It
    // is followed by the node that WriteDBusMenuNode writes for the given depth and property
    // names.
    static void GetLayout(Outcome& o, DBusReader& in) {
        qint32 parent = 0;
        qint32 depth = 0;
        DBusMenuNames names;
        in.Int32(parent);
        in.Int32(depth);
        if (!ReadNames(in, names))
            return o.Refuse(kInvalidArgs, "bad arguments");
        if (!IsItem(o.Self, parent))
            return o.Refuse(kInvalidArgs, "no menu item " + QByteArray::number(parent));
        DBusWriter out;
        out.Uint32(o.Self.menuRevision_);
        WriteDBusMenuNode(out, o.Self.menu_, parent, depth, names);
        o.Answer("u(ia{sv}av)", out.Bytes());
    }

    // Reads an "ai" argument into `ids`, appending until the array ends or a read fails, then
    // reports the reader's state.
    static bool ReadIds(DBusReader& in, QList<qint32>& ids) {
        qsizetype end = 0;
        qint32 id = 0;
        if (!in.BeginArray(4, end))
            return false;
        while (in.More(end) && in.Int32(id))
            ids.append(id);
        return in.Ok();
    }

    // Ids that name no item are skipped silently rather than refused. When no ids are given, ids
    // are collected from 0 upward until the first one IsDBusMenuItem rejects.
    static void GetGroupProperties(Outcome& o, DBusReader& in) {
        QList<qint32> ids;
        DBusMenuNames names;
        if (!ReadIds(in, ids) || !ReadNames(in, names))
            return o.Refuse(kInvalidArgs, "bad arguments");
        if (ids.isEmpty()) // none named: every item
            for (qint32 id = 0; IsItem(o.Self, id); ++id)
                ids.append(id);
        DBusWriter out;
        const DBusWriter::Array items = out.BeginArray(8);
        for (const qint32 id : std::as_const(ids)) {
            if (!IsItem(o.Self, id))
                continue;
            out.BeginStruct();
            out.Int32(id);
            WriteDBusMenuProperties(out, o.Self.menu_, id, names);
        }
        out.EndArray(items);
        o.Answer("a(ia{sv})", out.Bytes());
    }

    // There are two separate refusals: the id names no item, or WriteDBusMenuProperty finds no
    // property of that name on the item.
    static void GetProperty(Outcome& o, DBusReader& in) {
        qint32 id = 0;
        QByteArray name;
        in.Int32(id);
        in.String(name);
        if (!IsItem(o.Self, id))
            return o.Refuse(kInvalidArgs, "no menu item " + QByteArray::number(id));
        DBusWriter out;
        if (!WriteDBusMenuProperty(out, o.Self.menu_, id, name))
            return o.Refuse(kInvalidArgs, "item " + QByteArray::number(id) + " has no " + name);
        o.Answer("v", out.Bytes());
    }

    // One event; false for an item that does not exist.
    static bool TakeEvent(Outcome& o, qint32 id, const QByteArray& event) {
        if (!IsItem(o.Self, id))
            return false;
        // A negative result means the event chose no entry, so ChosenEntry keeps its earlier
        // value. Within one EventGroup, a later choice replaces an earlier one.
        const int chosen = ChosenDBusMenuEntry(o.Self.menu_, id, event);
        if (chosen >= 0)
            o.Request.ChosenEntry = chosen;
        return true;
    }

    // Reads one (isvu) event. The variant's value is skipped using its own signature, and the
    // timestamp is read but not used. Reading stops at the first failed read.
    static bool ReadEvent(DBusReader& in, qint32& id, QByteArray& event) {
        QByteArray dataType;
        quint32 timestamp = 0;
        return in.Int32(id) && in.String(event) && in.Variant(dataType) && in.Skip(dataType) &&
               in.Uint32(timestamp);
    }

    // An unknown id is refused only after the whole event has been read. A known id gets an empty
    // reply whether or not the event chose an entry.
    static void Event(Outcome& o, DBusReader& in) {
        qint32 id = 0;
        QByteArray event;
        if (!ReadEvent(in, id, event))
            return o.Refuse(kInvalidArgs, "bad arguments");
        if (!TakeEvent(o, id, event))
            return o.Refuse(kInvalidArgs, "no menu item " + QByteArray::number(id));
        o.Answer();
    }

    // Writes an "ai" array, which is empty when `ids` is empty.
    static void WriteIds(DBusWriter& out, const QList<qint32>& ids) {
        const DBusWriter::Array array = out.BeginArray(4);
        for (const qint32 id : ids)
            out.Int32(id);
        out.EndArray(array);
    }

    // Events are taken one by one as they are read. An entry chosen before a later read fails
    // therefore stays in the request even though the call is refused. Ids that name no item do not
    // fail the call; they are collected and returned as idErrors.
    static void EventGroup(Outcome& o, DBusReader& in) {
        QList<qint32> unknown;
        qsizetype end = 0;
        in.BeginArray(8, end);
        while (in.More(end)) {
            qint32 id = 0;
            QByteArray event;
            if (in.BeginStruct() && ReadEvent(in, id, event) && !TakeEvent(o, id, event))
                unknown.append(id);
        }
        if (!in.Ok())
            return o.Refuse(kInvalidArgs, "bad arguments");
        DBusWriter out;
        WriteIds(out, unknown);
        o.Answer("ai", out.Bytes());
    }

    // This only checks that the id names an item. needUpdate is always false.
    static void AboutToShow(Outcome& o, DBusReader& in) {
        qint32 id = 0;
        in.Int32(id);
        if (!IsItem(o.Self, id))
            return o.Refuse(kInvalidArgs, "no menu item " + QByteArray::number(id));
        DBusWriter out;
        out.Bool(false); // the layout is always current
        o.Answer("b", out.Bytes());
    }

    // The reply holds two arrays: updatesNeeded, which is always empty, and idErrors, which lists
    // the ids that name no item.
    static void AboutToShowGroup(Outcome& o, DBusReader& in) {
        QList<qint32> ids;
        if (!ReadIds(in, ids))
            return o.Refuse(kInvalidArgs, "bad arguments");
        QList<qint32> unknown;
        for (const qint32 id : std::as_const(ids))
            if (!IsItem(o.Self, id))
                unknown.append(id);
        DBusWriter out;
        WriteIds(out, {}); // no update needed
        WriteIds(out, unknown);
        o.Answer("aiai", out.Bytes());
    }

    // --- Dispatch ----------------------------------------------------------

    static constexpr Method kCommon[] = {
        {kPropertiesInterface, "Get", "ss", Get},
        {kPropertiesInterface, "GetAll", "s", GetAll},
        {kPropertiesInterface, "Set", "ssv", Set},
        {kIntrospectableInterface, "Introspect", "", Introspect},
        {kPeerInterface, "Ping", "", Nothing},
    };
    // Item methods are tried only on the item's path, after kCommon. Scroll is accepted and
    // ignored.
    static constexpr Method kItemMethods[] = {
        {kItemInterface, "Activate", "ii", Activate},
        {kItemInterface, "SecondaryActivate", "ii", Nothing}, // the middle button
        {kItemInterface, "ContextMenu", "ii", ContextMenu},
        {kItemInterface, "Scroll", "is", Nothing},
        // Plasma hands a Wayland activation token before Activate; an X11
        // window has no use for it, but the call is answered, not refused.
        {kItemInterface, "ProvideXdgActivationToken", "s", Nothing},
    };
    // Menu methods are tried only on the menu's path. As everywhere, a call's signature must equal
    // the listed one exactly.
    static constexpr Method kMenuMethods[] = {
        {kMenuInterface, "GetLayout", "iias", GetLayout},
        {kMenuInterface, "GetGroupProperties", "aias", GetGroupProperties},
        {kMenuInterface, "GetProperty", "is", GetProperty},
        {kMenuInterface, "Event", "isvu", Event},
        {kMenuInterface, "EventGroup", "a(isvu)", EventGroup},
        {kMenuInterface, "AboutToShow", "i", AboutToShow},
        {kMenuInterface, "AboutToShowGroup", "ai", AboutToShowGroup},
    };

    // The method named by the call among `methods`; `named` tells whether
    // one of that name and interface was there, whatever its arguments.
    template <size_t N>
    static const Method* Match(const Method (&methods)[N], const DBusMessage& call, bool& named) {
        // A call with no interface matches any row with the same member. `named` is set before the
        // signature test, so Dispatch can tell wrong arguments from an unknown method. For
        // example, Get with signature "s" sets named and returns nullptr.
        for (const Method& method : methods) {
            if (call.Member != method.Member ||
                (!call.Interface.isEmpty() && call.Interface != method.Interface))
                continue;
            named = true;
            if (call.Signature == method.Signature)
                return &method;
        }
        return nullptr;
    }

    // Checks run in this order: an unknown path first; then the common methods, on every object;
    // then the object's own methods. A known method with other arguments gets InvalidArgs, an
    // interface the object lacks gets UnknownInterface, and anything else gets UnknownMethod. Only
    // after that is the body checked against the signature and the handler run, so the root object
    // reaches only the common methods.
    static void Dispatch(Outcome& o) {
        const DBusMessage& call = o.Call;
        const Object object = ObjectAt(call.Path);
        if (object == Object::None)
            return o.Refuse(kUnknownObject, "no object at " + call.Path);
        bool named = false;
        const Method* method = Match(kCommon, call, named);
        if (method == nullptr && object == Object::Item)
            method = Match(kItemMethods, call, named);
        if (method == nullptr && object == Object::Menu)
            method = Match(kMenuMethods, call, named);
        if (method == nullptr && named)
            return o.Refuse(kInvalidArgs, "wrong arguments for " + call.Member);
        if (method == nullptr && !call.Interface.isEmpty() &&
            !OffersInterface(object, call.Interface))
            return o.Refuse(kUnknownInterface, "no interface " + call.Interface);
        if (method == nullptr)
            return o.Refuse(kUnknownMethod, "no method " + call.Member);
        // The methods read arguments that are there as their signature says.
        if (!DBusReader(call.Body, call.BigEndian).Holds(call.Signature))
            return o.Refuse(kInvalidArgs, "the arguments are not what their signature says");
        // This reader starts again at the beginning of the body, separate from the temporary
        // reader that did the check.
        DBusReader in(call.Body, call.BigEndian);
        method->Call(o, in);
    }

    // The root offers only the three standard interfaces; the item and the menu each add their
    // own.
    static bool OffersInterface(Object object, const QByteArray& interface) {
        return interface == kPropertiesInterface || interface == kIntrospectableInterface ||
               interface == kPeerInterface || OwnInterface(object, interface);
    }
};

// The menu's TextDirection property comes from this flag and stays fixed for the service's
// lifetime.
StatusNotifierService::StatusNotifierService(bool rightToLeft) : rightToLeft_(rightToLeft) {}

// Anything other than a method call (a reply, an error or a signal) is ignored and yields an empty
// request. The handler still runs when the caller asked for no reply, so its request takes effect;
// only the reply is dropped.
StatusNotifierRequest StatusNotifierService::Answer(const DBusMessage& message,
                                                    QList<DBusMessage>& replies) const {
    StatusNotifierRequest request;
    if (message.Type != DBusType::MethodCall)
        return request;
    QList<DBusMessage> answer;
    Calls::Outcome outcome{*this, message, answer, request};
    Calls::Dispatch(outcome);
    if ((message.Flags & kNoReplyExpected) == 0)
        replies += answer;
    return request;
}

// No NewIcon is sent when width, height and pixels all equal the current picture. Otherwise the
// picture is stored and one NewIcon tells the tray to fetch it.
void StatusNotifierService::SetPicture(StatusNotifierPicture picture,
                                       QList<DBusMessage>& announcements) {
    if (picture.Width == picture_.Width && picture.Height == picture_.Height &&
        picture.Pixels == picture_.Pixels)
        return;
    picture_ = std::move(picture);
    announcements.append(DBusSignal(kStatusNotifierItemPath, kItemInterface, "NewIcon"));
}

// The UTF-8 forms are compared, so an unchanged tooltip sends nothing, while a change to either
// the title or the text sends one NewToolTip.
void StatusNotifierService::SetTooltip(const QString& title, const QString& text,
                                       QList<DBusMessage>& announcements) {
    QByteArray newTitle = title.toUtf8();
    QByteArray newText = text.toUtf8();
    if (newTitle == tooltipTitle_ && newText == tooltipText_)
        return;
    tooltipTitle_ = std::move(newTitle);
    tooltipText_ = std::move(newText);
    announcements.append(DBusSignal(kStatusNotifierItemPath, kItemInterface, "NewToolTip"));
    // Trays read the description again with the picture: a new one comes
    // with a NewIcon, unless the picture's own is on its way.
    QByteArray description = text.section(QLatin1Char('\n'), -1).toUtf8();
    // The description is the text's last line. For example, "Monday\n12:30" gives "12:30", and a
    // text without a newline gives the whole text.
    if (description == description_)
        return;
    description_ = std::move(description);
    const auto newIcon = [](const DBusMessage& m) { return m.Member == "NewIcon"; };
    // If the caller passed the same list to SetPicture first, its NewIcon is already there and
    // also covers the new description, so only one NewIcon is sent.
    if (std::none_of(announcements.cbegin(), announcements.cend(), newIcon))
        announcements.append(DBusSignal(kStatusNotifierItemPath, kItemInterface, "NewIcon"));
}

// Replaces the menu, then always raises the revision and sends LayoutUpdated, even when the
// entries are unchanged. Later GetLayout replies carry this same revision.
void StatusNotifierService::SetMenu(QList<DBusMenuEntry> entries,
                                    QList<DBusMessage>& announcements) {
    menu_ = std::move(entries);
    ++menuRevision_;
    DBusWriter body;
    body.Uint32(menuRevision_);
    body.Int32(0); // the whole menu
    announcements.append(
        DBusSignal(kDBusMenuPath, kMenuInterface, "LayoutUpdated", "ui", body.Bytes()));
}

} // namespace tikloom
