#pragma once
// A connection of the clock's own to the session D-Bus, run by the GUI
// thread's event loop: what arrives is handled right there, with no hand-over
// to a bus thread and back, and what is sent meanwhile goes out together,
// in one write. Unix sockets only (Linux and the like).

#include "clock/core/dbus_message.h"

#include <functional>
#include <memory>

namespace tikloom {

class SessionBus {
public:
    using MessageHandler = std::function<void(const DBusMessage&)>;
    using LostHandler = std::function<void()>; // called once the connection has closed

    SessionBus(MessageHandler received, LostHandler lost);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Connects, authenticates and says hello; false when the session has no
    // bus or it does not answer in time.
    bool Open();
    bool IsOpen() const;
    // Sends a call and waits a short while for its answer (true for a
    // reply, false for an error or none); what arrives meanwhile is handled
    // later.
    bool Call(DBusMessage call, DBusMessage& answer);
    // Queues a message with the next serial, which it returns; the queue
    // goes out at Flush(), or after the messages that came in are handled.
    quint32 Send(DBusMessage message);
    void Flush();
    void Close();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

// A method call to the bus itself.
DBusMessage BusDaemonCall(const char* member, const char* signature = "",
                          const QByteArray& body = {});

} // namespace tikloom
