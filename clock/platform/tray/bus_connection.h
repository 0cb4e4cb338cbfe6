#pragma once
// A connection of the clock's own to the session D-Bus through sd-bus
// (libsystemd, or a library with its interface), run by the GUI thread's
// event loop: its socket watched by a socket notifier, its time-outs and
// the messages it has read but not yet handled by a timer. Nothing waits
// without a bound: opening, and each call the clock makes, end after half
// a second at most; a peer that floods the connection is handled a few
// messages at a time, the event loop running in between. Unix only.

#include <QByteArray>
#include <functional>
#include <memory>

struct sd_bus;
struct sd_bus_message;

namespace tikloom {

class BusConnection {
public:
    // `lost`: the connection closed (by the bus, or broken); not called from
    // inside sd-bus, and not for Close().
    explicit BusConnection(std::function<void()> lost);
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    // Connects to the session bus (refusing file descriptors), authenticates
    // and says hello, waiting half a second at most. A bus that took the
    // connection but has not answered by then is silent: the connection is
    // kept, and ready later if the bus answers after all, but Open() does not
    // wait for it again. False unless ready.
    bool Open();
    bool IsReady() const;
    // True while the bus has taken the connection but not answered it.
    bool Silent() const;
    sd_bus* Bus() const; // null while closed

    // Sends `call` (taken) and handles the connection until its answer comes,
    // half a second at most: calls to the clock's objects are answered
    // meanwhile and nothing else is kept. The reply (the caller's), or null
    // for an error or no answer; `answered` tells which of those two.
    sd_bus_message* Call(sd_bus_message* call, bool* answered = nullptr);

    // To be called after messages were sent outside a handler of the
    // connection: the rest goes out when the bus takes it.
    void Sent();
    void Close();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

// The session bus's address: DBUS_SESSION_BUS_ADDRESS, else the socket "bus"
// in XDG_RUNTIME_DIR; empty when neither is set.
QByteArray SessionBusAddress();

// How the session bus takes a new connection within half a second: it
// answers (Ready), takes it and says nothing (Silent), or there is none or it
// refused. Needs no event loop; the connection is closed again.
enum class SessionBusAnswer { Ready, Silent, None };
SessionBusAnswer ProbeSessionBus();

} // namespace tikloom
