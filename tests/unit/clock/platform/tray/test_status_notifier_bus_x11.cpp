// The StatusNotifier item on a private session bus (dbus-daemon), with the
// end-to-end tests' StatusNotifier tray as its watcher and host, spoken to
// by a peer of its own as any program on the bus could: what trays ask, and
// what hostile peers send. The item must stay registered and keep
// answering, and the clock's thread must keep running meanwhile.

#include "clock/platform/tray/sd_bus_header.h"
#include "clock/platform/tray/status_notifier_bus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest>
#include <atomic>
#include <climits>
#include <csignal>
#include <functional>
#include <sys/prctl.h>
#include <thread>
#include <vector>

using namespace tikloom;

namespace {

// Ten seconds in microseconds (10 * 1000 * 1000), the timeout that every blocking call from a peer
// passes to sd_bus_call, so an item that never answers makes CallOn record an error instead of
// holding the peer's thread for good.
constexpr uint64_t kPeerTimeoutUs = 10 * 1000 * 1000;
// The menu interface is called at kDBusMenuPath (GetLayout, Event, EventGroup,
// GetGroupProperties); the item interface and the standard properties interface are called at
// kStatusNotifierItemPath.
const char kMenuInterface[] = "com.canonical.dbusmenu";
const char kItemInterface[] = "org.kde.StatusNotifierItem";
const char kProperties[] = "org.freedesktop.DBus.Properties";

// trayReadsAndCalls expects these labels in this order, with the second entry read back as "-",
// which is also what Labels reports for an entry that carries no string label.
QList<DBusMenuEntry> TrayMenu() {
    return {{QStringLiteral("_Restore")},
            {QString(), true},
            {QStringLiteral("E_xit")},
            {QStringLiteral("_Later"), false, false}};
}

// A helper process that ends with the test, also when a sanitizer stops it.
void EndWithTest(QProcess& process) {
    // The modifier runs in the child after fork and before exec, so the kernel sends the helper
    // SIGTERM when the test process dies, even if the test never reaches Stop or cleanupTestCase.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Runs the event loop until `done` holds or `ms` pass.
bool Spin(const std::function<bool()>& done, int ms) {
    // processEvents waits at most 10 ms per turn, so `done` is checked again at least that often.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // `done` is checked once more after the loop, so a condition that comes true on the last turn
    // still counts; with a lambda that always returns false, Spin is a plain wait that keeps the
    // event loop running.
    return done();
}

// `peer` on a bus connection of its own, in a thread of its own, while this
// thread runs the item; false when it did not connect or end in time.
bool RunPeer(const std::function<void(sd_bus*)>& peer, int ms = 30000) {
    // The item answers only while this thread runs its event loop, so the peer's blocking calls
    // must come from another thread; here `done` is polled through Spin.
    std::atomic<bool> done{false};
    std::atomic<bool> connected{false};
    std::thread thread([&] {
        sd_bus* bus = nullptr;
        // sd_bus_open_user follows DBUS_SESSION_BUS_ADDRESS, which initTestCase points at the
        // private daemon, or which a test has pointed elsewhere.
        if (sd_bus_open_user(&bus) >= 0) {
            connected = true;
            peer(bus);
            sd_bus_close_unref(bus);
        }
        done = true;
    });
    // The thread captures `done` and `connected` by reference, so it is joined even after a
    // timeout; a peer stuck in a call then holds the join until that call's ten-second timeout
    // ends.
    const bool ended = Spin([&] { return done.load(); }, ms);
    thread.join();
    // Handlers the item ran for the peer's last calls have updated `asked` by now, before the
    // caller compares it.
    QCoreApplication::processEvents(); // what the item passed on meanwhile
    return ended && connected;
}

// A call's reply, or its error's name.
struct Outcome {
    // Error stays empty when a reply arrived; Reply is owned by the Outcome and released by its
    // destructor.
    QByteArray Error;
    sd_bus_message* Reply = nullptr;
    ~Outcome() { sd_bus_message_unref(Reply); }
};

// CallOn takes over `call` and unrefs it whether or not the call succeeds, so every caller passes
// a message fresh from NewCall. An error without a name is recorded as "no answer", so a failed
// call never leaves Error empty.
void CallOn(sd_bus* bus, sd_bus_message* call, Outcome& outcome) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    if (sd_bus_call(bus, call, kPeerTimeoutUs, &error, &outcome.Reply) < 0)
        outcome.Error = error.name != nullptr ? error.name : "no answer";
    sd_bus_error_free(&error);
    sd_bus_message_unref(call);
}

// The destination is the item's unique name read from the tray's state file; callers append the
// arguments before passing the message on.
sd_bus_message* NewCall(sd_bus* bus, const QByteArray& destination, const char* path,
                        const char* interface, const char* member) {
    sd_bus_message* call = nullptr;
    sd_bus_message_new_method_call(bus, &call, destination.constData(), path, interface, member);
    return call;
}

// The text of a string property of the item.
QByteArray TextProperty(sd_bus* bus, const QByteArray& item, const char* name) {
    // The property text is allocated by sd-bus and freed here. On failure the result stays "none",
    // so a missing property fails any comparison with real text.
    char* text = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    QByteArray result = "none";
    if (sd_bus_get_property_string(bus, item.constData(), kStatusNotifierItemPath, kItemInterface,
                                   name, &error, &text) >= 0)
        result = text;
    free(text);
    sd_bus_error_free(&error);
    return result;
}

// The labels of a GetLayout reply's items below the one asked for.
QStringList Labels(sd_bus_message* reply) {
    // The reply is a revision (u) followed by the root entry (ia{sv}av). The root's id is read and
    // its properties skipped; any failure to reach the children returns {"unreadable"}, so the
    // comparison fails and shows why.
    QStringList labels;
    uint32_t revision = 0;
    int32_t id = 0;
    if (sd_bus_message_read(reply, "u", &revision) < 0 ||
        sd_bus_message_enter_container(reply, 'r', "ia{sv}av") < 0 ||
        sd_bus_message_read(reply, "i", &id) < 0 || sd_bus_message_skip(reply, "a{sv}") < 0 ||
        sd_bus_message_enter_container(reply, 'a', "v") < 0)
        return {QStringLiteral("unreadable")};
    // Each child is a variant wrapping (ia{sv}av); the loop ends when entering fails or the array
    // is exhausted.
    while (sd_bus_message_enter_container(reply, 'v', "(ia{sv}av)") > 0) {
        sd_bus_message_enter_container(reply, 'r', "ia{sv}av");
        sd_bus_message_read(reply, "i", &id);
        sd_bus_message_enter_container(reply, 'a', "{sv}");
        // This stays the label when no "label" key holding a string is found.
        QString label = QStringLiteral("-");
        while (sd_bus_message_enter_container(reply, 'e', "sv") > 0) {
            const char* key = nullptr;
            const char* contents = nullptr;
            char type = 0;
            sd_bus_message_read(reply, "s", &key);
            sd_bus_message_peek_type(reply, &type, &contents);
            const char* text = nullptr;
            // Only a "label" value that reads as a string replaces the default; every other value
            // is skipped whole, so the reader stays aligned on the next key.
            if (qstrcmp(key, "label") == 0 && sd_bus_message_read(reply, "v", "s", &text) > 0)
                label = QString::fromUtf8(text);
            else
                sd_bus_message_skip(reply, "v");
            // Containers are left in the reverse order they were entered: dict entry here; below,
            // the property array, then the struct after skipping the grandchildren (av), then the
            // variant. So only one level of labels is listed.
            sd_bus_message_exit_container(reply);
        }
        sd_bus_message_exit_container(reply);
        sd_bus_message_skip(reply, "av");
        sd_bus_message_exit_container(reply);
        sd_bus_message_exit_container(reply);
        labels.append(label);
    }
    return labels;
}

// The call asks for the subtree under `parent`, down to `depth`, with an empty list of property
// names. It returns the error name, which is empty on success; `labels` is filled only when a
// reply came and a list was given.
QByteArray Layout(sd_bus* bus, const QByteArray& item, int32_t parent, int32_t depth,
                  QStringList* labels) {
    Outcome outcome;
    sd_bus_message* call = NewCall(bus, item, kDBusMenuPath, kMenuInterface, "GetLayout");
    sd_bus_message_append(call, "iias", parent, depth, 0);
    CallOn(bus, call, outcome);
    if (outcome.Reply != nullptr && labels != nullptr)
        *labels = Labels(outcome.Reply);
    return outcome.Error;
}

// The end-to-end tests' tray: watcher and host.
class Tray {
public:
    // The script writes its state to `stateFile`; with --no-host it acts as a watcher only. Its
    // output is forwarded to the test's own channels.
    explicit Tray(const QString& stateFile, bool withHost = true) : state_(stateFile) {
        QStringList arguments{
            QStringLiteral(TIKLOOM_SOURCE_DIR "/tests/e2e/status_notifier_tray.py"), stateFile};
        if (!withHost)
            arguments.append(QStringLiteral("--no-host"));
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        EndWithTest(process_);
        process_.start(QStringLiteral("/usr/bin/python3"), arguments);
    }
    ~Tray() { Stop(); }
    bool WaitReady() {
        // A file written by a tray that has already exited does not count as ready, because
        // Running is checked with it and checked again after the wait.
        if (!Spin([this] { return QFile::exists(state_) && Running(); }, 10000))
            return false;
        Spin([] { return false; }, 300); // its name follows the state file
        return Running();
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    // The destructor calls Stop, so the tray ends with its Tray object even when a test returns
    // early on a failed check.
    void Stop() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    // "SERVICE PATH" of the registered item, or empty.
    QByteArray Item() const {
        QFile file(state_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("item "))
                return line.mid(5);
        return {};
    }
    // Returns -1 when the file cannot be read or has no "icons " line, so a check such as
    // IconFetches() > 0 fails until the tray reports a count.
    int IconFetches() const {
        QFile file(state_);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("icons "))
                return line.mid(6).toInt();
        return -1;
    }

private:
    QString state_;
    QProcess process_;
};

// Counts the answers that are replies.
int CountAnswer(sd_bus_message* answer, void* count, sd_bus_error*) {
    if (!sd_bus_message_is_method_error(answer, nullptr))
        ++*static_cast<int*>(count);
    return 1;
}

// Records what the item passed to the clock's handlers. Chosen stays -1 until a menu entry is
// chosen, which the hostile test relies on after sending only hover events.
struct Asked {
    int Activations = 0;
    QPoint MenuAt;
    int Chosen = -1;
};

// The lambdas capture `asked` by reference; each test declares `asked` before the item so that it
// outlives every call the item makes.
StatusNotifierHandlers Handlers(Asked& asked) {
    return {[&asked] { ++asked.Activations; }, [&asked](QPoint at) { asked.MenuAt = at; },
            [&asked](int entry) { asked.Chosen = entry; }};
}

// A 22 x 22 picture, which trayReadsAndCalls expects to read back as the width of IconPixmap.
QImage Miniature(QRgb colour) {
    QImage picture(22, 22, QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    return picture;
}

} // namespace

class StatusNotifierBusTest : public QObject {
    Q_OBJECT

private slots:
    // The daemon prints its address on stdout (--print-address=1). Exporting that address makes
    // the item and every peer use this private bus rather than the user's session bus.
    void initTestCase() {
        QVERIFY(work_.isValid());
        EndWithTest(daemon_);
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        QVERIFY2(daemon_.waitForStarted(5000), "dbus-daemon did not start");
        QVERIFY(Spin([this] { return daemon_.canReadLine(); }, 5000));
        address_ = daemon_.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
    }

    void cleanupTestCase() {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }

    // Restores the private bus's address after silentBusIsNotWaitedFor points it at a socket that
    // never speaks.
    void cleanup() { qputenv("DBUS_SESSION_BUS_ADDRESS", address_); }

    // --- What a tray asks --------------------------------------------------

    // Registered by its object path; every tray's reads and calls answered;
    // what a call asks reaches the clock.
    void trayReadsAndCalls() {
        Tray tray(work_.filePath(QStringLiteral("tray.state")));
        QVERIFY(tray.WaitReady());
        Asked asked;
        StatusNotifierBus item(Handlers(asked));
        QVERIFY(item.Register(TrayMenu(), false));
        item.Show(Miniature(qRgba(10, 20, 30, 255)),
                  {QStringLiteral("Tikloom 14:05"), QStringLiteral("Sunday")});
        // Both are needed before the peer starts: the item's name comes from the state file, and a
        // fetched icon shows the tray has read the item.
        QVERIFY(Spin([&] { return !tray.Item().isEmpty() && tray.IconFetches() > 0; }, 5000));
        const QList<QByteArray> registered = tray.Item().split(' ');
        QCOMPARE(registered.value(1), QByteArray(kStatusNotifierItemPath));
        // A leading ':' marks a unique connection name, which is what the item registers under
        // besides its object path.
        QVERIFY2(registered.value(0).startsWith(':'), registered.value(0).constData());
        const QByteArray name = registered.value(0);

        // The peer thread fills these; RunPeer joins that thread before they are compared, so the
        // reads below see its writes.
        QByteArray id, title, spoken, layoutError, missingError, tokenError, wrongArgs, unknown;
        QStringList labels;
        int width = 0;
        bool tooltipRight = false;
        QVERIFY(RunPeer([&](sd_bus* bus) {
            id = TextProperty(bus, name, "Id");
            title = TextProperty(bus, name, "Title");
            spoken = TextProperty(bus, name, "IconAccessibleDesc");
            Outcome tooltip;
            sd_bus_message* get = NewCall(bus, name, kStatusNotifierItemPath, kProperties, "Get");
            sd_bus_message_append(get, "ss", kItemInterface, "ToolTip");
            CallOn(bus, get, tooltip);
            const char* icon = nullptr;
            const char* tipTitle = nullptr;
            const char* tipText = nullptr;
            // ToolTip is a variant holding (icon name, pixmaps, title, text); the pixmaps are
            // skipped and only the title and text are matched against the pair given to Show.
            tooltipRight = tooltip.Reply != nullptr &&
                           sd_bus_message_enter_container(tooltip.Reply, 'v', "(sa(iiay)ss)") > 0 &&
                           sd_bus_message_enter_container(tooltip.Reply, 'r', "sa(iiay)ss") > 0 &&
                           sd_bus_message_read(tooltip.Reply, "s", &icon) > 0 &&
                           sd_bus_message_skip(tooltip.Reply, "a(iiay)") >= 0 &&
                           sd_bus_message_read(tooltip.Reply, "ss", &tipTitle, &tipText) > 0 &&
                           qstrcmp(tipTitle, "Tikloom 14:05") == 0 &&
                           qstrcmp(tipText, "Sunday") == 0;
            Outcome pixmap;
            get = NewCall(bus, name, kStatusNotifierItemPath, kProperties, "Get");
            sd_bus_message_append(get, "ss", kItemInterface, "IconPixmap");
            CallOn(bus, get, pixmap);
            int32_t height = 0;
            if (pixmap.Reply != nullptr &&
                sd_bus_message_enter_container(pixmap.Reply, 'v', "a(iiay)") > 0 &&
                sd_bus_message_enter_container(pixmap.Reply, 'a', "(iiay)") > 0 &&
                sd_bus_message_enter_container(pixmap.Reply, 'r', "iiay") > 0)
                sd_bus_message_read(pixmap.Reply, "ii", &width, &height);
            // Depth -1 asks for the whole menu; parent 9 names an entry the four-entry menu does
            // not have, which must be refused with InvalidArgs.
            layoutError = Layout(bus, name, 0, -1, &labels);
            missingError = Layout(bus, name, 9, -1, nullptr);

            Outcome activate, menu, click, token, wrong, fly;
            sd_bus_message* call =
                NewCall(bus, name, kStatusNotifierItemPath, kItemInterface, "Activate");
            sd_bus_message_append(call, "ii", 1, 2);
            CallOn(bus, call, activate);
            call = NewCall(bus, name, kStatusNotifierItemPath, kItemInterface, "ContextMenu");
            sd_bus_message_append(call, "ii", 5, 7);
            CallOn(bus, call, menu);
            // A "clicked" event on id 3, with an empty string as data and timestamp 0; the clock
            // is expected to receive it as entry 2.
            call = NewCall(bus, name, kDBusMenuPath, kMenuInterface, "Event");
            sd_bus_message_append(call, "isvu", 3, "clicked", "s", "", 0u);
            CallOn(bus, call, click);
            call = NewCall(bus, name, kStatusNotifierItemPath, kItemInterface,
                           "ProvideXdgActivationToken");
            sd_bus_message_append(call, "s", "plasma-token");
            CallOn(bus, call, token);
            tokenError = token.Reply != nullptr ? "" : token.Error;
            // Activate with one string in place of two ints must be refused as InvalidArgs, not
            // passed on: Activations stays at one from the call above.
            call = NewCall(bus, name, kStatusNotifierItemPath, kItemInterface, "Activate");
            sd_bus_message_append(call, "s", "x");
            CallOn(bus, call, wrong);
            wrongArgs = wrong.Error;
            // A member the interface does not have must get UnknownMethod.
            CallOn(bus, NewCall(bus, name, kStatusNotifierItemPath, kItemInterface, "Fly"), fly);
            unknown = fly.Error;
        }));
        QCOMPARE(id, QByteArray("tikloom"));
        QCOMPARE(title, QByteArray("Tikloom"));
        QCOMPARE(spoken, QByteArray("Tikloom 14:05"));
        QVERIFY(tooltipRight);
        QCOMPARE(width, 22);
        QCOMPARE(layoutError, QByteArray());
        QCOMPARE(labels, (QStringList{"_Restore", "-", "E_xit", "_Later"}));
        QCOMPARE(missingError, QByteArray(SD_BUS_ERROR_INVALID_ARGS));
        QCOMPARE(tokenError, QByteArray());
        QCOMPARE(wrongArgs, QByteArray(SD_BUS_ERROR_INVALID_ARGS));
        QCOMPARE(unknown, QByteArray(SD_BUS_ERROR_UNKNOWN_METHOD));
        QCOMPARE(asked.Activations, 1);
        QCOMPARE(asked.MenuAt, QPoint(5, 7));
        QCOMPARE(asked.Chosen, 2);
        QVERIFY(item.Registered());

        // A click sent without waiting for an answer by a program that ends
        // at once (as dbus-send does), handled once it has gone.
        std::thread([name] {
            // The sender asks for no reply, and sd_bus_flush_close_unref writes out the message
            // before closing, so the click is on the bus when the thread ends. The join happens
            // before Spin, so the item handles it only after its sender is gone.
            sd_bus* bus = nullptr;
            if (sd_bus_open_user(&bus) < 0)
                return;
            sd_bus_message* call =
                NewCall(bus, name, kStatusNotifierItemPath, kItemInterface, "Activate");
            sd_bus_message_append(call, "ii", 0, 0);
            sd_bus_message_set_expect_reply(call, 0);
            sd_bus_send(bus, call, nullptr);
            sd_bus_message_unref(call);
            sd_bus_flush_close_unref(bus);
        }).join();
        QVERIFY(Spin([&] { return asked.Activations == 2; }, 5000));

        // The watcher goes away: the item knows it is off the tray.
        tray.Stop();
        // Once the watcher process ends, Registered must turn false without any call from the
        // test.
        QVERIFY(Spin([&] { return !item.Registered(); }, 5000));
    }

    // No watcher, or one with no panel: no item.
    void noTrayNoItem() {
        Asked asked;
        StatusNotifierBus item(Handlers(asked));
        // No watcher owns its name yet, so registering fails at once.
        QVERIFY(!item.Register(TrayMenu(), false));
        Tray tray(work_.filePath(QStringLiteral("hostless.state")), false);
        QVERIFY(tray.WaitReady());
        // The tray without a host owns the watcher's name, but registering must still fail;
        // BusSilent stays false because the bus itself answered.
        QVERIFY(!item.Register(TrayMenu(), false));
        QVERIFY(!item.Registered() && !item.BusSilent());
    }

    // --- What hostile peers send -----------------------------------------------

    void hostileCallsLeaveTheItemRegistered() {
        Tray tray(work_.filePath(QStringLiteral("hostile.state")));
        QVERIFY(tray.WaitReady());
        Asked asked;
        StatusNotifierBus item(Handlers(asked));
        QVERIFY(item.Register(TrayMenu(), false));
        QVERIFY(Spin([&] { return !tray.Item().isEmpty(); }, 5000));
        const QByteArray name = tray.Item().split(' ').value(0);

        // Every one of these calls must be answered: burstAnswered is compared with kBurst once
        // the peer ends.
        constexpr int kBurst = 2000;
        int burstAnswered = 0;
        QByteArray hugeError = "not sent", manyIdsError = "not sent", smallestDepth = "not sent",
                   eventsError = "not sent";
        QStringList smallestDepthLabels;
        size_t manyIdsItems = 0;
        QVERIFY(RunPeer([&](sd_bus* bus) {
            // 2,000 Introspect calls sent before any answer is read.
            for (int i = 0; i < kBurst; ++i) {
                sd_bus_message* call = NewCall(bus, name, kStatusNotifierItemPath,
                                               "org.freedesktop.DBus.Introspectable", "Introspect");
                // Each call is only queued here; no answer is read until the loop below, so the
                // item sees all 2,000 calls pipelined.
                sd_bus_call_async(bus, nullptr, call, CountAnswer, &burstAnswered, kPeerTimeoutUs);
                sd_bus_message_unref(call);
            }
            QElapsedTimer waited;
            waited.start();
            // sd_bus_process returns 0 when it has nothing to do; the peer then waits up to 100 ms
            // for the bus, until all answers arrive or 20 s pass.
            while (burstAnswered < kBurst && waited.elapsed() < 20000)
                if (sd_bus_process(bus, nullptr) == 0)
                    sd_bus_wait(bus, 100000);
            qInfo("2,000 pipelined Introspect calls: %d answered in %lld ms", int(burstAnswered),
                  waited.elapsed());
            // One call over 4 MiB: 600,000 property names.
            Outcome huge;
            sd_bus_message* call = NewCall(bus, name, kDBusMenuPath, kMenuInterface, "GetLayout");
            sd_bus_message_append(call, "ii", 0, -1);
            // Each "label" in the body takes a 4-byte length, 5 bytes and a NUL, padded to 12
            // bytes: 600,000 x 12 = 7.2 MB, which is the "about 7 MiB" logged. The call must still
            // get a reply.
            sd_bus_message_open_container(call, 'a', "s");
            for (int i = 0; i < 600000; ++i)
                sd_bus_message_append(call, "s", "label");
            sd_bus_message_close_container(call);
            QElapsedTimer step;
            step.start();
            CallOn(bus, call, huge);
            qInfo("GetLayout with 600,000 names (about 7 MiB): answered in %lld ms",
                  step.restart());
            hugeError = huge.Error;
            // A million ids, each an item of the menu.
            std::vector<int32_t> ids(1000000, 1);
            Outcome many;
            call = NewCall(bus, name, kDBusMenuPath, kMenuInterface, "GetGroupProperties");
            sd_bus_message_append_array(call, 'i', ids.data(), ids.size() * sizeof(int32_t));
            sd_bus_message_append(call, "as", 0);
            step.restart();
            CallOn(bus, call, many);
            qInfo("GetGroupProperties with a million ids: answered in %lld ms", step.restart());
            manyIdsError = many.Error;
            if (many.Reply != nullptr &&
                sd_bus_message_enter_container(many.Reply, 'a', "(ia{sv})") > 0)
                while (sd_bus_message_skip(many.Reply, "(ia{sv})") > 0)
                    ++manyIdsItems;
            // The smallest depth there is.
            smallestDepth = Layout(bus, name, 0, INT_MIN, &smallestDepthLabels);
            // More events in one group than a tray sends.
            Outcome events;
            call = NewCall(bus, name, kDBusMenuPath, kMenuInterface, "EventGroup");
            sd_bus_message_open_container(call, 'a', "(isvu)");
            // 100,000 hover events in one group must be refused with LimitsExceeded, and none of
            // them may choose an entry.
            for (int i = 0; i < 100000; ++i)
                sd_bus_message_append(call, "(isvu)", 1, "hovered", "i", 0, 0u);
            sd_bus_message_close_container(call);
            step.restart();
            CallOn(bus, call, events);
            qInfo("EventGroup of 100,000 events: refused in %lld ms", step.restart());
            eventsError = events.Error;
        }));
        QCOMPARE(burstAnswered, kBurst);
        QCOMPARE(hugeError, QByteArray());
        QCOMPARE(manyIdsError, QByteArray());
        QCOMPARE(manyIdsItems, size_t(1));
        QCOMPARE(smallestDepth, QByteArray());
        QCOMPARE(smallestDepthLabels.size(), 4);
        QCOMPARE(eventsError, QByteArray(SD_BUS_ERROR_LIMITS_EXCEEDED));
        QCOMPARE(asked.Chosen, -1);
        QVERIFY(item.Registered());
        QVERIFY(!tray.Item().isEmpty());
    }

    // A peer that calls without end and reads no answer: the clock's thread
    // keeps its turns (its timers fire), and the item stays on the tray.
    void floodLeavesTheClockRunning() {
        Tray tray(work_.filePath(QStringLiteral("flood.state")));
        QVERIFY(tray.WaitReady());
        Asked asked;
        StatusNotifierBus item(Handlers(asked));
        QVERIFY(item.Register(TrayMenu(), false));
        QVERIFY(Spin([&] { return !tray.Item().isEmpty(); }, 5000));
        const QByteArray name = tray.Item().split(' ').value(0);
        // Each 50 ms tick gives the item a new picture, so its icon keeps changing during the
        // flood and the tray has new icons to fetch.
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            ++ticks;
            item.Show(Miniature(qRgba(ticks % 256, 0, 0, 255)), {QStringLiteral("Tikloom"), {}});
        });
        tick.start(50);
        const int fetchesBefore = tray.IconFetches();
        int sent = 0;
        QVERIFY(RunPeer([&](sd_bus* bus) {
            QElapsedTimer flood;
            flood.start();
            while (flood.elapsed() < 3000) {
                sd_bus_message* call = NewCall(bus, name, kStatusNotifierItemPath,
                                               "org.freedesktop.DBus.Introspectable", "Introspect");
                // The calls are sent with no reply slot and no answers are read, so the item's
                // replies pile up unread; sending is flushed every 64 calls.
                if (sd_bus_send(bus, call, nullptr) >= 0)
                    ++sent;
                sd_bus_message_unref(call);
                if (sent % 64 == 0)
                    sd_bus_flush(bus);
            }
        }));
        tick.stop();
        qInfo("flood of %d Introspect calls in 3 s, no answer read: %d ticks of 50 ms", sent,
              ticks);
        QVERIFY2(sent > 1000, qPrintable(QString::number(sent)));
        // 3 s at 50 ms is 60 ticks; at least 30 must fire for the clock's thread to count as
        // running.
        QVERIFY2(ticks >= 30, qPrintable(QStringLiteral("%1 ticks of 50 ms in 3 s").arg(ticks)));
        QVERIFY(item.Registered());
        // More than ten new icon fetches show the tray still reaches the item after the flood.
        QVERIFY(Spin([&] { return tray.IconFetches() > fetchesBefore + 10; }, 5000));
        QVERIFY(!tray.Item().isEmpty());
    }

    // A watcher that takes the clock's question and never answers: the first
    // look gives up after half a second, the next ones do not ask it again.
    void hungWatcherIsNotWaitedForAgain() {
        std::atomic<bool> owned{false};
        std::atomic<bool> release{false};
        std::thread watcher([&] {
            sd_bus* bus = nullptr;
            if (sd_bus_open_user(&bus) < 0)
                return;
            // This thread owns the watcher's name but never processes its connection, so the
            // item's question is delivered and never answered.
            owned = sd_bus_request_name(bus, "org.kde.StatusNotifierWatcher", 0) >= 0;
            while (!release) // reads nothing, answers nothing
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            sd_bus_close_unref(bus);
        });
        QVERIFY(Spin([&] { return owned.load(); }, 5000));
        Asked asked;
        StatusNotifierBus item(Handlers(asked));
        QElapsedTimer timer;
        timer.start();
        const bool first = item.Register(TrayMenu(), false);
        const qint64 firstMs = timer.restart();
        const bool second = item.Register(TrayMenu(), false);
        const qint64 secondMs = timer.elapsed();
        release = true;
        watcher.join();
        QVERIFY(!first && !second);
        // The first Register must give up near its half-second wait: not before 400 ms, and within
        // 1500 ms.
        QVERIFY2(firstMs >= 400 && firstMs < 1500, qPrintable(QString::number(firstMs)));
        // The second must return at once without asking the hung watcher again.
        QVERIFY2(secondMs < 100, qPrintable(QString::number(secondMs)));
    }

    // A bus whose socket takes the connection and then says nothing: the
    // first look gives up after half a second, later ones at once.
    void silentBusIsNotWaitedFor() {
        QLocalServer silent;
        const QString path = work_.filePath(QStringLiteral("silent"));
        QVERIFY(silent.listen(path));
        std::vector<QLocalSocket*> held;
        // Accepted sockets are kept in `held` so the connections stay open and silent; none is
        // ever written to.
        connect(&silent, &QLocalServer::newConnection, this,
                [&] { held.push_back(silent.nextPendingConnection()); });
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path.toUtf8());
        Asked asked;
        StatusNotifierBus item(Handlers(asked));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!item.Register(TrayMenu(), false));
        const qint64 first = timer.restart();
        QVERIFY(item.BusSilent());
        QVERIFY(!item.Register(TrayMenu(), false));
        const qint64 second = timer.elapsed();
        QVERIFY2(first >= 400 && first < 1500, qPrintable(QString::number(first)));
        QVERIFY2(second < 100, qPrintable(QString::number(second)));
        // The server must have accepted a connection, so the item's half-second wait was on a
        // connected bus that said nothing.
        QVERIFY(Spin([&] { return !held.empty(); }, 1000));
    }

private:
    // Holds the state files of each tray and the silent socket; it is removed with the test
    // object.
    QTemporaryDir work_;
    QProcess daemon_;
    QByteArray address_;
};

// A QCoreApplication is enough: the item, the trays and the daemon need an event loop but no
// windows.
QTEST_GUILESS_MAIN(StatusNotifierBusTest)
#include "test_status_notifier_bus_x11.moc"
