// The StatusNotifier tray icon's side of D-Bus: messages as bytes and back,
// the answers of the item and its menu, the session bus's address, and the
// forms the protocol takes pictures and menu texts in.

#include "clock/core/dbus_address.h"
#include "clock/core/dbus_message.h"
#include "clock/core/status_notifier_format.h"
#include "clock/core/status_notifier_service.h"

#include <QtEndian>
#include <QtTest>

using namespace tikloom;

namespace {

// Serial 7 and sender ":1.42" are set on every call, so the round trip can check both header
// fields; the destination is left empty.
DBusMessage Call(const char* path, const char* interface, const char* member,
                 const char* signature = "", const QByteArray& body = {}) {
    DBusMessage call = DBusMethodCall({}, path, interface, member, signature, body);
    call.Serial = 7;
    call.Sender = ":1.42";
    return call;
}

DBusMessage MenuCall(const char* member, const char* signature, const QByteArray& body) {
    return Call(kDBusMenuPath, "com.canonical.dbusmenu", member, signature, body);
}

// The body matches the signature "isvu": entry id, event name, a variant holding an empty string,
// and a zero timestamp.
QByteArray EventBody(qint32 id, const char* event) {
    DBusWriter body;
    body.Int32(id);
    body.String(event);
    body.Variant("s");
    body.String("");
    body.Uint32(0);
    return body.Bytes();
}

// Menu ids count from 1 in list order, so ids 1 to 4 are these entries in turn; id 0 is the menu
// itself. The second entry has no text and is the separator; the fourth is the disabled one.
QList<DBusMenuEntry> TrayMenu() {
    DBusMenuEntry disabled{QStringLiteral("_Later"), false, false, true};
    return {{QStringLiteral("_Restore")}, {QString(), true}, {QStringLiteral("E_xit")}, disabled};
}

// The one reply to `call`, through bytes and back as the bus carries it.
DBusMessage Answer(const StatusNotifierService& service, const DBusMessage& call,
                   StatusNotifierRequest* request = nullptr) {
    QList<DBusMessage> replies;
    const StatusNotifierRequest asked = service.Answer(call, replies);
    if (request != nullptr)
        *request = asked;
    // Anything but exactly one reply gives a default message, whose empty ErrorName and Type make
    // the caller's comparison fail.
    if (replies.size() != 1)
        return {};
    DBusMessage sent = replies.constFirst();
    sent.Serial = 1; // the connection numbers what it sends
    DBusMessage reply;
    // Encoding and decoding again shows the reply is well formed on the wire; a decode failure
    // also gives a default message.
    return DecodeDBusMessage(EncodeDBusMessage(sent), reply) ? reply : DBusMessage();
}

// The labels of a GetLayout reply's children, or of the one item asked for.
QStringList Labels(const DBusMessage& layout) {
    // The body is a revision number, then a (ia{sv}av) node whose children are nodes wrapped in
    // variants. Node is a std::function so it can call itself for each child. The array alignments
    // passed are those D-Bus uses: 8 for dict entries, 1 for variants.
    DBusReader in(layout.Body, layout.BigEndian);
    quint32 revision = 0;
    QStringList labels;
    std::function<void()> node = [&] {
        qint32 id = 0;
        qsizetype end = 0;
        in.BeginStruct();
        in.Int32(id);
        in.BeginArray(8, end);
        QString label = QStringLiteral("-");
        while (in.More(end)) {
            QByteArray key;
            QByteArray type;
            QByteArray text;
            in.BeginStruct();
            in.String(key);
            in.Variant(type);
            // The string is read whatever the key, so string properties other than the label are
            // consumed too; values of other types are skipped by their signature.
            if (type == "s" && in.String(text) && key == "label")
                label = QString::fromUtf8(text);
            else if (type != "s")
                in.Skip(type);
        }
        // The root node has id 0 and is left out, so only entries appear. An entry without a
        // string label, the separator, reads as "-".
        if (id != 0)
            labels.append(label);
        in.BeginArray(1, end);
        while (in.More(end)) {
            QByteArray type;
            in.Variant(type);
            node();
        }
    };
    in.Uint32(revision);
    node();
    // Bytes left over after the root node turn the result into a single "unreadable" label, so a
    // comparison fails visibly.
    return in.AtEnd() ? labels : QStringList{QStringLiteral("unreadable")};
}

} // namespace

// Each slot builds its messages through the shared helpers and checks replies only after a full
// trip through bytes.
class StatusNotifierTest : public QObject {
    Q_OBJECT

private slots:
    // --- Messages ----------------------------------------------------------

    void messagesSurviveTheWire() {
        // The body covers the signature "ysa{sv}b": a byte, a string, a one-entry dictionary
        // mapping "key" to a (iiay) variant holding -2, 5 and three bytes, then a boolean.
        DBusWriter body;
        body.Byte(3);
        body.String("text");
        const DBusWriter::Array dictionary = body.BeginArray(8);
        body.BeginStruct();
        body.String("key");
        body.Variant("(iiay)");
        body.BeginStruct();
        body.Int32(-2);
        body.Int32(5);
        body.Bytes(QByteArray("\x01\x02\x03", 3));
        body.EndArray(dictionary);
        body.Bool(true);
        DBusMessage sent = Call("/a/b", "x.y", "M", "ysa{sv}b", body.Bytes());
        // Flags, destination and reply serial are set as well, so every header field the message
        // can carry goes through the round trip.
        sent.Flags = kNoAutoStart;
        sent.Destination = "org.example";
        sent.ReplySerial = 99;

        DBusMessage got;
        QVERIFY(DecodeDBusMessage(EncodeDBusMessage(sent), got));
        QCOMPARE(got.Type, DBusType::MethodCall);
        QCOMPARE(got.Flags, kNoAutoStart);
        QCOMPARE(got.Serial, 7u);
        QCOMPARE(got.ReplySerial, 99u);
        // A pointer-to-member loop compares each byte-array field of the decoded message with the
        // one sent.
        for (auto field : {&DBusMessage::Path, &DBusMessage::Interface, &DBusMessage::Member,
                           &DBusMessage::Destination, &DBusMessage::Sender, &DBusMessage::Signature,
                           &DBusMessage::Body})
            QCOMPARE(got.*field, sent.*field);

        DBusReader in(got.Body, got.BigEndian);
        quint8 byte = 0;
        QByteArray text;
        qsizetype end = 0;
        QByteArray type;
        bool flag = false;
        QVERIFY(in.Byte(byte) && in.String(text) && in.BeginArray(8, end));
        QVERIFY(in.BeginStruct() && in.String(text) && in.Variant(type) && in.Skip(type));
        // After skipping the variant's value the reader must stand exactly at the dictionary's
        // end, proving Skip consumed the whole (iiay) struct and nothing more.
        QCOMPARE(in.Position(), end);
        QVERIFY(in.Bool(flag) && flag && in.AtEnd());
        QCOMPARE(type, QByteArray("(iiay)"));
    }

    // A peer of the other byte order: its numbers are read swapped.
    void bigEndianMessagesAreRead() {
        // The little-endian encoding is turned into a big-endian message by hand: the marker byte
        // becomes 'B' and every multi-byte number is swapped.
        QByteArray bytes = EncodeDBusMessage(Call("/p", "i.f", "M", "u", QByteArray(4, '\0')));
        bytes[0] = 'B';
        for (const int at : {4, 8, 12}) // body length, serial, header fields' length
            qToBigEndian(qFromLittleEndian<quint32>(bytes.constData() + at), bytes.data() + at);
        // Each header field's string length, swapped too (fields at 16, 8-aligned).
        for (qsizetype at = 16; at + 8 <= bytes.size() - 4;) {
            // Walks the header fields: a code byte, a one-byte signature length, the type
            // character at offset 2, then the value at offset 4. Every non-signature value is
            // assumed to start with a 32-bit length.
            const auto length = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
            if (bytes.at(at + 2) == 'g') { // a signature: one byte of length
                // A signature value carries a single length byte, which is not swapped. The walk
                // skips past its text and nul, then rounds up to 8.
                at = (at + 4 + bytes.at(at + 4) + 1 + 7) / 8 * 8;
                continue;
            }
            qToBigEndian(length, bytes.data() + at + 4);
            // The next field starts at the following 8-byte boundary. For the path "/p" at 16,
            // that is (16 + 8 + 2 + 1 + 7) / 8 * 8 = 32.
            at = (at + 8 + length + 1 + 7) / 8 * 8;
        }
        // The 4-byte "u" body is written big-endian, so a big-endian reader must return the same
        // value.
        qToBigEndian<quint32>(0x01020304, bytes.data() + bytes.size() - 4);
        DBusMessage got;
        QVERIFY(DecodeDBusMessage(bytes, got));
        QVERIFY(got.BigEndian);
        QCOMPARE(got.Path, QByteArray("/p"));
        quint32 value = 0;
        QVERIFY(DBusReader(got.Body, true).Uint32(value));
        QCOMPARE(value, 0x01020304u);
    }

    // Bytes in any chunks give the same messages; bytes that are no message,
    // or one too long to take, break the stream for good.
    void streamsCutAnywhere() {
        // The first body is the string "x": a little-endian length of 1, the character and its
        // nul, six bytes in all.
        const QByteArray one =
            EncodeDBusMessage(Call("/one", "", "A", "s", QByteArray("\x01\0\0\0x\0", 6)));
        QByteArray two = EncodeDBusMessage(Call("/two", "i.f", "B"));
        // Every cut point is tried, from 0 to the full length. Draining after each piece must
        // yield both messages in order, whether a cut falls inside a header, inside a body, or at
        // the very start.
        for (qsizetype cut = 0; cut <= one.size() + two.size(); ++cut) {
            const QByteArray both = one + two;
            DBusStream stream;
            QList<QByteArray> paths;
            DBusMessage message;
            for (const QByteArray& piece : {both.left(cut), both.mid(cut)}) {
                stream.Take(piece.constData(), piece.size());
                while (stream.Next(message))
                    paths.append(message.Path);
            }
            QCOMPARE(paths, (QList<QByteArray>{"/one", "/two"}));
        }
        DBusStream garbage;
        DBusMessage message;
        garbage.Take("GET / HTTP/1.1\r\n\r\n", 18);
        // Text that is no D-Bus message yields nothing and marks the stream broken.
        QVERIFY(!garbage.Next(message) && garbage.Broken());
        two[15] = '\x7f'; // the header's fields would run to 2 GiB
        DBusStream huge;
        huge.Take(two.constData(), two.size());
        // The stream refuses the oversized length rather than waiting for that many bytes.
        QVERIFY(!huge.Next(message) && huge.Broken());
    }

    // Reads never pass the bytes there are, and nesting has a limit.
    void readsStayInsideTheBytes() {
        // "abc" encodes as a 4-byte length, three characters and a nul: 8 bytes. Each shorter
        // prefix, from 0 to 7 bytes, must fail.
        DBusWriter body;
        body.String("abc");
        const QByteArray whole = body.Bytes();
        for (qsizetype size = 0; size < whole.size(); ++size) {
            QByteArray text;
            QVERIFY(!DBusReader(whole.left(size), false).String(text));
        }
        QByteArray lying = whole;
        // Claims 100 bytes of text where only 8 bytes exist.
        lying[0] = 100; // a length past the end
        QByteArray text;
        QVERIFY(!DBusReader(lying, false).String(text));

        DBusWriter nested; // a variant in a variant in ... 200 deep
        for (int i = 0; i < 200; ++i)
            nested.Variant("v");
        nested.Variant("y");
        nested.Byte(1);
        // Two hundred nested variants pass the reader's nesting limit, so Skip fails rather than
        // recursing on.
        QVERIFY(!DBusReader(nested.Bytes(), false).Skip("v"));
        QVERIFY(!DBusReader(QByteArray(8, '\0'), false).Skip("a{vs}")); // keys are basic
        // An empty struct signature is refused.
        QVERIFY(!DBusReader(QByteArray(8, '\0'), false).Skip("()"));
    }

    // --- The item and its menu ------------------------------------------------

    void menuLayoutIsTheTrayMenu() {
        StatusNotifierService service;
        QList<DBusMessage> announced;
        // Setting the menu announces it with one LayoutUpdated signal.
        service.SetMenu(TrayMenu(), announced);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.constFirst().Member, QByteArray("LayoutUpdated"));

        // GetLayout arguments: parent 0 (the root), depth -1 (all levels), and an empty list of
        // property names.
        DBusWriter all;
        all.Int32(0);
        all.Int32(-1);
        const DBusWriter::Array none = all.BeginArray(4);
        all.EndArray(none);
        const DBusMessage layout = Answer(service, MenuCall("GetLayout", "iias", all.Bytes()));
        QCOMPARE(layout.Signature, QByteArray("u(ia{sv}av)"));
        QCOMPARE(Labels(layout), (QStringList{"_Restore", "-", "E_xit", "_Later"}));

        // Depth 0 returns only the root. Labels leaves the root out, so the list is empty even
        // though "label" was asked for.
        DBusWriter topOnly;
        topOnly.Int32(0);
        topOnly.Int32(0);
        const DBusWriter::Array names = topOnly.BeginArray(4);
        topOnly.String("label");
        topOnly.EndArray(names);
        QCOMPARE(Labels(Answer(service, MenuCall("GetLayout", "iias", topOnly.Bytes()))),
                 QStringList());

        // Parent id 9 is not in the menu, so the reply is an error.
        DBusWriter missing;
        missing.Int32(9);
        missing.Int32(-1);
        missing.EndArray(missing.BeginArray(4));
        QCOMPARE(Answer(service, MenuCall("GetLayout", "iias", missing.Bytes())).Type,
                 DBusType::Error);
    }

    // Only a click on an entry that can be chosen chooses it.
    void clicksChooseEntries() {
        StatusNotifierService service;
        QList<DBusMessage> announced;
        service.SetMenu(TrayMenu(), announced);
        StatusNotifierRequest request;
        // Id 3 is the third entry, "E_xit", which is reported as index 2.
        Answer(service, MenuCall("Event", "isvu", EventBody(3, "clicked")), &request);
        QCOMPARE(request.ChosenEntry, 2);
        // Answer overwrites the request on each call, so -1 here means this click chose nothing.
        for (const qint32 id : {0, 2, 4}) { // the menu, the separator, a disabled entry
            Answer(service, MenuCall("Event", "isvu", EventBody(id, "clicked")), &request);
            QCOMPARE(request.ChosenEntry, -1);
        }
        // Any event other than "clicked" chooses nothing, even on an entry that can be chosen.
        Answer(service, MenuCall("Event", "isvu", EventBody(1, "hovered")), &request);
        QCOMPARE(request.ChosenEntry, -1);
        // Id 5 lies past the four entries and is refused as an invalid argument.
        QCOMPARE(Answer(service, MenuCall("Event", "isvu", EventBody(5, "clicked"))).ErrorName,
                 QByteArray("org.freedesktop.DBus.Error.InvalidArgs"));

        // In an EventGroup the click on id 1 chooses index 0. The reply's body lists only the ids
        // not found, here 77.
        DBusWriter group; // one good click, one item that is not there
        const DBusWriter::Array events = group.BeginArray(8);
        for (const qint32 id : {1, 77}) {
            group.BeginStruct();
            group.Int32(id);
            group.String("clicked");
            group.Variant("i");
            group.Int32(0);
            group.Uint32(0);
        }
        group.EndArray(events);
        const DBusMessage errors =
            Answer(service, MenuCall("EventGroup", "a(isvu)", group.Bytes()), &request);
        QCOMPARE(request.ChosenEntry, 0);
        DBusReader ids(errors.Body, false);
        qsizetype end = 0;
        qint32 id = 0;
        QVERIFY(ids.BeginArray(4, end) && ids.Int32(id) && ids.AtEnd());
        QCOMPARE(id, 77);
    }

    void itemAnswersAndActs() {
        StatusNotifierService service;
        QList<DBusMessage> announced;
        // A 2 x 1 picture with four bytes per pixel. Sending it and the tooltip a second time must
        // announce nothing new.
        service.SetPicture({2, 1, QByteArray("\xff\x01\x02\x03\x00\x00\x00\x00", 8)}, announced);
        service.SetTooltip("Tikloom", "today", announced);
        service.SetPicture({2, 1, QByteArray("\xff\x01\x02\x03\x00\x00\x00\x00", 8)}, announced);
        service.SetTooltip("Tikloom", "today", announced);
        QCOMPARE(announced.size(), 2); // the same again announces nothing
        QCOMPARE(announced[0].Member, QByteArray("NewIcon"));
        QCOMPARE(announced[1].Member, QByteArray("NewToolTip"));
        // The time, the tooltip's last line, is what a screen reader says of
        // the picture; trays read it with the picture, so a new one comes
        // with a NewIcon of its own when the picture stays.
        QList<DBusMessage> newMinute;
        // Only the last line of the tooltip text changes the spoken description. The second
        // announcement is a NewIcon, even though the picture is the same.
        service.SetTooltip("Tikloom", "Monday\n10:08", newMinute);
        QCOMPARE(newMinute.size(), 2);
        QCOMPARE(newMinute[1].Member, QByteArray("NewIcon"));
        // Both accessible descriptions are read through Properties.Get and must be a string
        // variant holding "10:08".
        for (const char* property : {"IconAccessibleDesc", "AttentionAccessibleDesc"}) {
            DBusWriter asked;
            asked.String("org.kde.StatusNotifierItem");
            asked.String(property);
            const DBusMessage said =
                Answer(service, Call(kStatusNotifierItemPath, "org.freedesktop.DBus.Properties",
                                     "Get", "ss", asked.Bytes()));
            DBusReader text(said.Body, false);
            QByteArray textType;
            QByteArray spoken;
            QVERIFY2(text.Variant(textType) && text.String(spoken), property);
            QCOMPARE(textType, QByteArray("s"));
            QCOMPARE(spoken, QByteArray("10:08"));
        }

        DBusWriter name;
        name.String("org.kde.StatusNotifierItem");
        name.String("IconPixmap");
        // IconPixmap comes as an a(iiay) variant whose first struct carries the width and height
        // given to SetPicture.
        const DBusMessage icon =
            Answer(service, Call(kStatusNotifierItemPath, "org.freedesktop.DBus.Properties", "Get",
                                 "ss", name.Bytes()));
        DBusReader in(icon.Body, false);
        QByteArray type;
        qsizetype end = 0;
        qint32 width = 0;
        qint32 height = 0;
        QVERIFY(in.Variant(type) && in.BeginArray(8, end) && in.BeginStruct() && in.Int32(width) &&
                in.Int32(height));
        QCOMPARE(type, QByteArray("a(iiay)"));
        QCOMPARE(QSize(width, height), QSize(2, 1));

        DBusWriter item;
        item.String("org.kde.StatusNotifierItem");
        // GetAll returns one dictionary: each value is skipped by its variant type, 18 names must
        // be counted, and AtEnd shows the whole body was read.
        const DBusMessage all =
            Answer(service, Call(kStatusNotifierItemPath, "org.freedesktop.DBus.Properties",
                                 "GetAll", "s", item.Bytes()));
        DBusReader properties(all.Body, false);
        QStringList names;
        properties.BeginArray(8, end);
        while (properties.More(end)) {
            QByteArray key;
            properties.BeginStruct();
            properties.String(key);
            properties.Variant(type);
            properties.Skip(type);
            names.append(QString::fromLatin1(key));
        }
        QVERIFY(properties.AtEnd());
        QCOMPARE(names.size(), 18);
        QVERIFY(names.contains(QStringLiteral("ToolTip")) &&
                names.contains(QStringLiteral("Menu")) &&
                names.contains(QStringLiteral("IconAccessibleDesc")));

        // Activate at (5, 7) must be reported to the caller through the request.
        DBusWriter at;
        at.Int32(5);
        at.Int32(7);
        StatusNotifierRequest request;
        Answer(service,
               Call(kStatusNotifierItemPath, "org.kde.StatusNotifierItem", "Activate", "ii",
                    at.Bytes()),
               &request);
        QVERIFY(request.Activate);
        DBusWriter token;
        token.String("plasma-token");
        // An activation token sent with no interface named gets a plain method return.
        QCOMPARE(Answer(service, Call(kStatusNotifierItemPath, "", "ProvideXdgActivationToken", "s",
                                      token.Bytes()))
                     .Type,
                 DBusType::MethodReturn);
        DBusMessage menu = Call(kStatusNotifierItemPath, "", "ContextMenu", "ii", at.Bytes());
        // With no reply expected, the call must still be acted on: the menu is requested at the
        // given point, and nothing is sent back.
        menu.Flags = kNoReplyExpected;
        QList<DBusMessage> replies;
        request = service.Answer(menu, replies);
        QVERIFY(replies.isEmpty()); // none was wanted, but the menu was
        QVERIFY(request.ShowMenu);
        QCOMPARE(request.MenuAt, QPoint(5, 7));
    }

    void wrongCallsAreRefused() {
        const StatusNotifierService service;
        // Returns "acted" when a call that should be refused set Activate anyway, so that case
        // shows up as a value distinct from any error name.
        const auto error = [&](const DBusMessage& call) {
            StatusNotifierRequest request;
            const DBusMessage reply = Answer(service, call, &request);
            return request.Activate ? QByteArray("acted") : reply.ErrorName;
        };
        const QByteArray prefix("org.freedesktop.DBus.Error.");
        QCOMPARE(error(Call("/elsewhere", "", "Ping")), prefix + "UnknownObject");
        QCOMPARE(error(Call(kStatusNotifierItemPath, "", "Fly")), prefix + "UnknownMethod");
        QCOMPARE(
            error(Call(kStatusNotifierItemPath, "no.such", "Activate", "ii", QByteArray(8, '\0'))),
            prefix + "UnknownInterface");
        // Activate with signature "s" does not match the expected "ii".
        QCOMPARE(error(Call(kStatusNotifierItemPath, "", "Activate", "s", QByteArray(5, '\0'))),
                 prefix + "InvalidArgs");
        QCOMPARE(error(Call(kStatusNotifierItemPath, "", "Activate", "ii", QByteArray(5, '\0'))),
                 prefix + "InvalidArgs"); // the body is shorter than its signature
        // The item's interface is refused on the menu's path.
        QCOMPARE(error(Call(kDBusMenuPath, "org.kde.StatusNotifierItem", "Activate", "ii",
                            QByteArray(8, '\0'))),
                 prefix + "UnknownInterface");
        DBusMessage reply;
        QVERIFY(DecodeDBusMessage(EncodeDBusMessage(Call("/", "", "Ping")), reply));
        // A Ping through the Peer interface on "/" is answered, unlike the interface-less Ping on
        // an unknown path above.
        QCOMPARE(Answer(service, Call("/", "org.freedesktop.DBus.Peer", "Ping")).Type,
                 DBusType::MethodReturn);
    }

    // --- The bus's address, pictures, labels ---------------------------------------

    void sessionBusAddress() {
        // The runtime folder is "/run/user/7". An abstract socket is shown with a leading '@' so
        // it can be told apart from a path.
        const auto at = [](const char* address) {
            const DBusSocketAddress socket = SessionBusSocket(address, "/run/user/7");
            return (socket.Abstract ? QByteArray("@") : QByteArray()) + socket.Path;
        };
        QCOMPARE(at("unix:path=/run/user/1000/bus"), QByteArray("/run/user/1000/bus"));
        // Keys after the socket's own, such as guid, are dropped.
        QCOMPARE(at("unix:abstract=/tmp/dbus-AbC,guid=0123"), QByteArray("@/tmp/dbus-AbC"));
        // The tcp entry is passed over in favour of the unix one. Its %2c and %20 escapes decode
        // to ',' and ' '.
        QCOMPARE(at("tcp:host=localhost,port=1;unix:path=/a%2cb%20c"), QByteArray("/a,b c"));
        // A cut-off escape gives an empty path.
        QCOMPARE(at("unix:path=/bad%2"), QByteArray());
        // runtime=yes, like an empty address, falls back to the runtime folder plus "/bus"; with
        // no runtime folder, the path stays empty.
        QCOMPARE(at("unix:runtime=yes"), QByteArray("/run/user/7/bus"));
        QCOMPARE(at(""), QByteArray("/run/user/7/bus"));
        QCOMPARE(SessionBusSocket("", "").Path, QByteArray());
    }

    void picturesGoStraightAndInNetworkOrder() {
        // Four pixels: transparent, opaque, half transparent and premultiplied, and almost
        // transparent, so un-premultiplying is checked across the alpha range.
        QImage picture(4, 1, QImage::Format_ARGB32_Premultiplied);
        const QRgb pixels[] = {qRgba(0, 0, 0, 0), qRgba(10, 20, 30, 255),
                               qPremultiply(qRgba(200, 100, 50, 128)), qRgba(1, 1, 1, 1)};
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, 0, pixels[x]);
        // Each pixel becomes 4 bytes: its straight, not premultiplied, ARGB32 value in big-endian
        // order.
        const QByteArray bytes = StatusNotifierPixels(picture);
        QCOMPARE(bytes.size(), 16);
        const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < 4; ++x)
            QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 4 * x), straight.pixel(x, 0));
        // The opaque pixel (10, 20, 30) comes out alpha first, then red, green and blue.
        QCOMPARE(bytes.mid(4, 4), QByteArray("\xff\x0a\x14\x1e", 4));
    }

    void menuLabelsMarkAccessKeysWithUnderscores() {
        // An ampersand marks the access key and becomes an underscore, a doubled ampersand is a
        // literal one, and existing underscores are doubled. In "&_x" the marked '_' gives "_" and
        // is also doubled, giving "___x"; a trailing '&' with nothing to mark stays as it is.
        QCOMPARE(DBusMenuLabel(QStringLiteral("E&xit")), QStringLiteral("E_xit"));
        QCOMPARE(DBusMenuLabel(QStringLiteral("Save && go")), QStringLiteral("Save & go"));
        QCOMPARE(DBusMenuLabel(QStringLiteral("snake_case &me")),
                 QStringLiteral("snake__case _me"));
        QCOMPARE(DBusMenuLabel(QStringLiteral("&_x")), QStringLiteral("___x"));
        QCOMPARE(DBusMenuLabel(QStringLiteral("end&")), QStringLiteral("end&"));
    }
};

QTEST_GUILESS_MAIN(StatusNotifierTest)
#include "test_status_notifier.moc"
