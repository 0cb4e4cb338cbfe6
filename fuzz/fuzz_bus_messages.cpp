// The tray icon's StatusNotifier item on the bytes of its session bus: any
// bytes, and calls built to reach every method with any values, all cut
// into any chunks as they arrive. Every whole message is answered, every
// answer is a message again (the reply to that call, its body what its
// signature says), and a click chooses only an entry that can be chosen.

#include "clock/core/dbus_message.h"
#include "clock/core/status_notifier_service.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <string>

using namespace tikloom;

namespace {

// The first two are the paths the service serves; "/" and the path under the item path test calls
// to other objects.
const char* const kPaths[] = {kStatusNotifierItemPath, kDBusMenuPath, "/", "/StatusNotifierItem/x"};
// The empty entry gives calls with no interface at all.
const char* const kInterfaces[] = {
    "org.kde.StatusNotifierItem",      "com.canonical.dbusmenu",
    "org.freedesktop.DBus.Properties", "org.freedesktop.DBus.Introspectable",
    "org.freedesktop.DBus.Peer",       ""};
const char* const kMembers[] = {"Activate",
                                "SecondaryActivate",
                                "ContextMenu",
                                "Scroll",
                                "GetLayout",
                                "GetGroupProperties",
                                "GetProperty",
                                "Event",
                                "EventGroup",
                                "AboutToShow",
                                "AboutToShowGroup",
                                "Get",
                                "GetAll",
                                "Set",
                                "Introspect",
                                "Ping",
                                "ProvideXdgActivationToken"};
// Signatures are drawn independently of the member, so most calls carry a body that does not fit
// their method.
const char* const kSignatures[] = {"",   "ii", "is", "iias", "aias", "isvu",  "a(isvu)", "i",
                                   "ai", "ss", "s",  "ssv",  "v",    "a{sv}", "(iiay)"};
// Property and event names the service knows, and "x" as one it does not; SomeText uses them half
// the time.
const char* const kNames[] = {"label",      "type",    "enabled", "visible", "children-display",
                              "IconPixmap", "ToolTip", "Menu",    "Version", "clicked",
                              "x"};
// The single types a variant or a signature value can hold; 'v' is among them, so variants can
// nest.
const char kBasicTypes[] = "ybiusogv";
// The Check below counts only entries 0 and 2 as choosable; it matches the menu that Service sets
// up.
constexpr int kMenuEntries = 4; // _Restore, a separator, E_xit, a disabled one

// Either a known name or up to 24 arbitrary bytes; the latter need not be valid UTF-8 or a valid
// object path.
QByteArray SomeText(FuzzedDataProvider& input) {
    if (input.ConsumeBool())
        return input.PickValueInArray(kNames);
    return QByteArray::fromStdString(input.ConsumeRandomLengthString(24));
}

// A value of the single complete type at `type` (which it moves past),
// mostly as the type says.
void WriteValue(FuzzedDataProvider& input, DBusWriter& out, const char*& type, int depth) {
    switch (*type++) {
    case 'y':
        out.Byte(input.ConsumeIntegral<quint8>());
        break;
    case 'b':
        // A value of 2 is not a valid D-Bus boolean, so booleans are mostly valid but not always.
        out.Uint32(input.ConsumeIntegralInRange<quint32>(0, 2));
        break;
    case 'i':
        // A narrow range, so integer arguments mostly land on small numbers near the few menu
        // entries.
        out.Int32(input.ConsumeIntegralInRange<qint32>(-3, 6));
        break;
    case 'u':
        out.Uint32(input.ConsumeIntegral<quint32>());
        break;
    case 's':
    case 'o':
        out.String(SomeText(input));
        break;
    case 'g':
        out.Signature(QByteArray(1, input.PickValueInArray(kBasicTypes)));
        break;
    case 'v': {
        // At depth 4 the variant must hold a 'y', which ends any chain of nested variants there.
        char inner[2] = {depth < 4 ? input.PickValueInArray(kBasicTypes) : 'y', '\0'};
        out.Variant(inner);
        const char* innerType = inner;
        WriteValue(input, out, innerType, depth + 1);
        break;
    }
    case 'a': {
        const char* element = type;
        // The array's alignment comes from the first character of its element type, before any
        // element is written.
        const DBusWriter::Array array = out.BeginArray(DBusAlignment(*element));
        // At depth 4 arrays stay empty, which stops nested arrays from recursing further.
        const int count = depth < 4 ? input.ConsumeIntegralInRange(0, 4) : 0;
        for (int i = 0; i < count; ++i) {
            // Each element starts from its own copy of the element type, so type itself is not
            // moved by the elements.
            const char* each = element;
            WriteValue(input, out, each, depth + 1);
        }
        // Past the element type, even with no elements written.
        int open = 0;
        // For "a(isvu)", '(' sets open to 1, the loop walks past i, s, v and u, and ')' brings
        // open back to 0; the loop stops after ')'. For "aai", the inner 'a' keeps it going
        // through the 'i'.
        do {
            open += *type == '(' || *type == '{';
            open -= *type == ')' || *type == '}';
            ++type;
        } while (open > 0 || type[-1] == 'a');
        out.EndArray(array);
        break;
    }
    case '(':
    case '{':
        out.BeginStruct();
        // Members are written until the closing bracket. The increment after the loop steps past
        // ')' or '}'.
        while (*type != ')' && *type != '}')
            WriteValue(input, out, type, depth + 1);
        ++type;
        break;
    // Any other character writes nothing; it has already been stepped past.
    default:
        break;
    }
}

QByteArray BuiltCall(FuzzedDataProvider& input, quint32 serial) {
    DBusMessage call;
    // About one message in ten is a signal, which must get no reply; flags from 0 to 3 sometimes
    // set kNoReplyExpected.
    call.Type = input.ConsumeIntegralInRange(0, 9) == 0 ? DBusType::Signal : DBusType::MethodCall;
    call.Flags = input.ConsumeIntegralInRange<quint8>(0, 3);
    call.Serial = serial;
    // A fixed sender, so Check can match it against each reply's destination.
    call.Sender = ":1.7";
    call.Path = input.PickValueInArray(kPaths);
    call.Interface = input.PickValueInArray(kInterfaces);
    // One member in sixteen is arbitrary text instead of a known method name.
    call.Member = input.ConsumeIntegralInRange(0, 15) == 0
                      ? SomeText(input)
                      : QByteArray(input.PickValueInArray(kMembers));
    call.Signature = input.PickValueInArray(kSignatures);
    DBusWriter body;
    // One value is written per complete type in the signature; WriteValue moves type past each
    // one.
    for (const char* type = call.Signature.constData(); *type != '\0';)
        WriteValue(input, body, type, 0);
    call.Body = body.Bytes();
    // One body in eight loses its last byte.
    if (input.ConsumeIntegralInRange(0, 7) == 0 && !call.Body.isEmpty())
        call.Body.chop(1); // shorter than its signature says
    return EncodeDBusMessage(call);
}

// The service is built on the first call and then kept, never deleted, for every later input. Its
// four menu entries are those kMenuEntries counts, and the messages it announces while being set
// up are dropped.
StatusNotifierService& Service() {
    static StatusNotifierService* service = [] {
        auto* made = new StatusNotifierService;
        QList<DBusMessage> announced;
        made->SetMenu({{QStringLiteral("_Restore")},
                       {QString(), true},
                       {QStringLiteral("E_xit")},
                       {QStringLiteral("_Off"), false, false}},
                      announced);
        made->SetPicture({1, 1, QByteArray(4, '\x7f')}, announced);
        made->SetTooltip(QStringLiteral("Tikloom"), QStringLiteral("now"), announced);
        return made;
    }();
    return *service;
}

void Check(const DBusMessage& call, const QList<DBusMessage>& replies,
           const StatusNotifierRequest& request) {
    // -1 means no entry was chosen; any other value must be entry 0 or entry 2.
    if (request.ChosenEntry != -1 && request.ChosenEntry != 0 && request.ChosenEntry != 2)
        abort(); // a separator, a disabled entry, or none at all
    // Only a method call without the no-reply flag expects an answer, and then exactly one.
    const bool wanted = call.Type == DBusType::MethodCall && !(call.Flags & kNoReplyExpected);
    if (replies.size() != (wanted ? 1 : 0))
        abort();
    // The loop works on copies of the replies. Each copy gets a nonzero serial, as a sent message
    // needs, and must decode again after encoding. It must also answer this call's serial, be
    // addressed to its sender and have a body that holds its own signature.
    for (DBusMessage reply : replies) {
        reply.Serial = 1;
        DBusMessage again;
        if (!DecodeDBusMessage(EncodeDBusMessage(reply), again) ||
            again.ReplySerial != call.Serial || again.Destination != call.Sender ||
            !DBusReader(again.Body, false).Holds(again.Signature))
            abort();
    }
}

} // namespace

// Rounds run until the input is used up or the stream is broken. Each round feeds either a built
// call, with serials 1, 2, 3 and so on, or up to 512 arbitrary bytes. After every chunk, each
// complete message is answered and checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    DBusStream stream;
    quint32 serial = 1;
    while (input.remaining_bytes() > 0 && !stream.Broken()) {
        const std::string bytes = input.ConsumeBool() ? BuiltCall(input, serial++).toStdString()
                                                      : input.ConsumeRandomLengthString(512);
        for (size_t at = 0; at < bytes.size();) {
            // A chunk is at least one byte, so the loop always advances; ten bytes might arrive as
            // 3, 6 and 1. An empty string skips the loop, so the range is never 1 to 0.
            const size_t chunk = input.ConsumeIntegralInRange<size_t>(1, bytes.size() - at);
            stream.Take(bytes.data() + at, qsizetype(chunk));
            at += chunk;
            DBusMessage message;
            while (stream.Next(message)) {
                QList<DBusMessage> replies;
                Check(message, replies, Service().Answer(message, replies));
            }
        }
    }
    return 0;
}
