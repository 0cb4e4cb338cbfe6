// sd-bus does the protocol; this file gives it the event loop and bounds
// every wait. sd_bus_process() handles one message a call, so a turn of the
// event loop handles a few and leaves the rest to a timer of no delay:
// sd_bus_get_timeout() says "now" while read messages wait. Its own waits
// (sd_bus_call(), and the authentication, which its method-call time-out
// does not cover) are not used: the clock's calls are sent without waiting
// and the connection is handled until their answer comes or time is up.

#include "clock/platform/tray/bus_connection.h"

#include "clock/platform/tray/sd_bus_header.h"
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <ctime>
#include <poll.h>

namespace tikloom {

namespace {

// The bus answers at once; a hung one must not hold up the clock.
constexpr uint64_t kAnswerTimeoutUs = 500 * 1000;
// Messages handled in one turn of the event loop before it runs again.
constexpr int kMessagesPerTurn = 32;
constexpr uint64_t kNoTimeout = UINT64_MAX;

uint64_t MonotonicUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_nsec) / 1000u;
}

// Handles the connection until `done` holds or the deadline passes; false
// when the connection broke.
template <typename Done> bool HandleUntil(sd_bus* bus, uint64_t deadline, Done done) {
    while (!done()) {
        const int handled = sd_bus_process(bus, nullptr);
        if (handled < 0)
            return false;
        const uint64_t now = MonotonicUs();
        if (now >= deadline)
            return true;
        if (handled == 0 && sd_bus_wait(bus, deadline - now) < 0)
            return false;
    }
    return true;
}

struct Answer {
    bool Came = false; // from the peer: sd-bus's own "no reply" when time is up is none
    bool Handled = false;
    sd_bus_message* Reply = nullptr;
};

int TakeAnswer(sd_bus_message* message, void* userdata, sd_bus_error*) {
    auto* answer = static_cast<Answer*>(userdata);
    answer->Handled = true;
    answer->Came = !sd_bus_message_is_method_error(message, SD_BUS_ERROR_NO_REPLY) &&
                   !sd_bus_message_is_method_error(message, SD_BUS_ERROR_TIMEOUT);
    if (!sd_bus_message_is_method_error(message, nullptr))
        answer->Reply = sd_bus_message_ref(message);
    return 1;
}

// A connection under way (connecting and authenticating need no wait), or
// null.
sd_bus* StartBus() {
    const QByteArray address = SessionBusAddress();
    sd_bus* bus = nullptr;
    if (address.isEmpty() || sd_bus_new(&bus) < 0)
        return nullptr;
    // Hello, no file descriptors (a peer could fill the clock's table with
    // them), the clock's own calls bounded like the rest.
    if (sd_bus_set_address(bus, address.constData()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_negotiate_fds(bus, 0) < 0 ||
        sd_bus_set_method_call_timeout(bus, kAnswerTimeoutUs) < 0 || sd_bus_start(bus) < 0) {
        sd_bus_close(bus);
        sd_bus_unref(bus);
        return nullptr;
    }
    return bus;
}

// Handles a new connection until it is ready or half a second has passed;
// false when it broke.
bool WaitReady(sd_bus* bus) {
    return HandleUntil(bus, MonotonicUs() + kAnswerTimeoutUs,
                       [bus] { return sd_bus_is_ready(bus) > 0; });
}

} // namespace

SessionBusAnswer ProbeSessionBus() {
    sd_bus* bus = StartBus();
    if (bus == nullptr)
        return SessionBusAnswer::None;
    SessionBusAnswer answer = SessionBusAnswer::None;
    if (WaitReady(bus))
        answer = sd_bus_is_ready(bus) > 0 ? SessionBusAnswer::Ready : SessionBusAnswer::Silent;
    sd_bus_close(bus);
    sd_bus_unref(bus);
    return answer;
}

QByteArray SessionBusAddress() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    // Bytes outside the address's plain set are written as %xx.
    return "unix:path=" + runtime.toPercentEncoding("/*", "~") + "/bus";
}

struct BusConnection::Native {
    std::function<void()> lost;
    sd_bus* bus = nullptr;
    bool silent = false;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
    QTimer due;      // sd-bus's own time-outs, and messages read but not handled
    QObject context; // queued calls die with the connection's owner

    void Attach() {
        const int fd = sd_bus_get_fd(bus);
        readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        writable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        QObject::connect(readable.get(), &QSocketNotifier::activated, &context, [this] { Turn(); });
        QObject::connect(writable.get(), &QSocketNotifier::activated, &context, [this] { Turn(); });
        due.setSingleShot(true);
        QObject::connect(&due, &QTimer::timeout, &context, [this] { Turn(); });
        Rearm();
    }

    // A few messages, then the event loop's turn again.
    void Turn() {
        if (bus == nullptr)
            return;
        for (int i = 0; i < kMessagesPerTurn; ++i) {
            const int handled = sd_bus_process(bus, nullptr);
            if (handled < 0)
                return Lose();
            if (handled == 0)
                break;
        }
        if (silent && sd_bus_is_ready(bus) > 0)
            silent = false;
        Rearm();
    }

    // Watches what sd-bus waits for now: the socket, and when it next has
    // something to do without it.
    void Rearm() {
        if (bus == nullptr || readable == nullptr)
            return;
        const int events = sd_bus_get_events(bus);
        if (events < 0)
            return Lose();
        readable->setEnabled((events & POLLIN) != 0);
        writable->setEnabled((events & POLLOUT) != 0);
        uint64_t until = kNoTimeout;
        if (sd_bus_get_timeout(bus, &until) < 0 || until == kNoTimeout) {
            due.stop();
            return;
        }
        const uint64_t now = MonotonicUs();
        // Rounded up: a timer that fires early finds nothing to do.
        due.start(until <= now ? 0 : int((until - now + 999) / 1000));
    }

    void Lose() {
        Drop();
        QTimer::singleShot(0, &context, [this] {
            if (lost)
                lost();
        });
    }

    // No flush: a bus that takes nothing must not hold up the clock.
    void Drop() {
        due.stop();
        // Possibly from inside a notifier's own signal: they go later.
        if (readable != nullptr) {
            readable->setEnabled(false);
            writable->setEnabled(false);
            readable.release()->deleteLater();
            writable.release()->deleteLater();
        }
        if (bus != nullptr) {
            sd_bus_close(bus);
            bus = sd_bus_unref(bus);
        }
        silent = false;
    }
};

BusConnection::BusConnection(std::function<void()> lost) : native_(std::make_unique<Native>()) {
    native_->lost = std::move(lost);
}

BusConnection::~BusConnection() {
    native_->Drop();
}

bool BusConnection::Open() {
    Native& n = *native_;
    if (n.bus != nullptr)
        return IsReady();
    n.bus = StartBus();
    if (n.bus == nullptr)
        return false;
    if (!WaitReady(n.bus)) {
        n.Drop();
        return false;
    }
    n.silent = sd_bus_is_ready(n.bus) <= 0;
    n.Attach();
    return !n.silent;
}

bool BusConnection::IsReady() const {
    return native_->bus != nullptr && sd_bus_is_ready(native_->bus) > 0;
}

bool BusConnection::Silent() const {
    return native_->silent;
}

sd_bus* BusConnection::Bus() const {
    return native_->bus;
}

sd_bus_message* BusConnection::Call(sd_bus_message* call, bool* answered) {
    Native& n = *native_;
    Answer answer;
    if (answered != nullptr)
        *answered = false;
    sd_bus_slot* slot = nullptr;
    if (!IsReady() ||
        sd_bus_call_async(n.bus, &slot, call, TakeAnswer, &answer, kAnswerTimeoutUs) < 0) {
        sd_bus_message_unref(call);
        return nullptr;
    }
    sd_bus_message_unref(call);
    const bool open =
        HandleUntil(n.bus, MonotonicUs() + kAnswerTimeoutUs, [&answer] { return answer.Handled; });
    sd_bus_slot_unref(slot); // a late answer is passed over
    if (answered != nullptr)
        *answered = answer.Came;
    if (!open) {
        n.Lose();
        sd_bus_message_unref(answer.Reply);
        return nullptr;
    }
    n.Rearm();
    return answer.Reply;
}

void BusConnection::Sent() {
    native_->Rearm();
}

void BusConnection::Close() {
    native_->Drop();
}

} // namespace tikloom
