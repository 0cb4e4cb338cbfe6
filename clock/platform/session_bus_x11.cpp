// The connection is a Unix stream socket. Authentication is by the
// credentials the socket carries (the "EXTERNAL" way, our user id in hex),
// waited for at the start like the answer to "Hello"; from then on nothing
// blocks but the few calls made while the clock goes to the tray, each with
// a short time limit.

#include "clock/platform/session_bus.h"

#include "clock/core/dbus_address.h"

#include <QList>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tikloom {

namespace {

// The bus answers at once; a hung one must not hold up the clock.
constexpr int kAnswerTimeoutMs = 500;
constexpr qsizetype kReadChunk = 64 * 1024;
// A peer that floods the clock is read a megabyte at a time, what came
// handled in between.
constexpr int kChunksPerRead = 16;
// A bus that takes none of what is sent is no use; what waits is bounded.
constexpr qsizetype kLongestQueue = 4 * 1024 * 1024;
constexpr qsizetype kLongestAuthLine = 512;

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<qint64>(0, left.count()));
}

// Waits for `events` on `fd` until the deadline; false when they did not come.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    pollfd wanted{fd, events, 0};
    for (;;) {
        const int r = poll(&wanted, 1, MsLeft(deadline));
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

bool WriteAll(int fd, const QByteArray& bytes, Clock::time_point deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.constData() + sent, size_t(bytes.size() - sent),
                               MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, deadline))
            continue;
        else
            return false;
    }
    return true;
}

// One line of the authentication talk, without its "\r\n".
bool ReadLine(int fd, QByteArray& line, Clock::time_point deadline) {
    line.clear();
    while (!line.endsWith("\r\n")) {
        char byte = 0;
        const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT);
        if (n == 1 && line.size() < kLongestAuthLine)
            line += byte;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLIN, deadline))
            continue;
        else
            return false;
    }
    line.chop(2);
    return true;
}

int ConnectTo(const DBusSocketAddress& address) {
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const qsizetype room = qsizetype(sizeof(socketAddress.sun_path)) - 1;
    if (address.Path.isEmpty() || address.Path.size() > room)
        return -1;
    char* name = socketAddress.sun_path + (address.Abstract ? 1 : 0);
    std::memcpy(name, address.Path.constData(), size_t(address.Path.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + (address.Abstract ? 1 : 0) +
                                  size_t(address.Path.size()) + (address.Abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&socketAddress), length) == 0)
        return fd;
    close(fd);
    return -1;
}

} // namespace

DBusMessage BusDaemonCall(const char* member, const char* signature, const QByteArray& body) {
    return DBusMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          member, signature, body);
}

struct SessionBus::Native {
    MessageHandler received;
    LostHandler lost;
    int fd = -1;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
    QTimer heldLater; // hands over what arrived during a call
    DBusStream stream;
    QByteArray outgoing;
    QList<DBusMessage> held;
    quint32 lastSerial = 0;
    QByteArray chunk;

    bool Authenticate() {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
        QByteArray line;
        // A NUL byte first; the socket itself carries who we are.
        return WriteAll(fd,
                        QByteArray(1, '\0') + "AUTH EXTERNAL " +
                            QByteArray::number(qulonglong(getuid())).toHex() + "\r\n",
                        deadline) &&
               ReadLine(fd, line, deadline) && line.startsWith("OK ") &&
               WriteAll(fd, "BEGIN\r\n", deadline);
    }

    // What the socket has now, into the stream; false when it closed.
    bool ReadAvailable() {
        chunk.resize(kReadChunk);
        for (int chunks = 0; chunks < kChunksPerRead;) {
            const ssize_t n = recv(fd, chunk.data(), size_t(chunk.size()), MSG_DONTWAIT);
            if (n > 0) {
                stream.Take(chunk.constData(), n);
                if (n < chunk.size())
                    return true; // the socket is drained: no second read to learn it
                ++chunks;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                return n < 0 && errno == EAGAIN;
            }
        }
        return true; // the rest at the next wake
    }

    void OnReadable() {
        if (!ReadAvailable())
            return Lose();
        Deliver();
    }

    // What arrived, message by message, then the answers out in one write.
    void Deliver() {
        while (fd >= 0 && !held.isEmpty())
            received(held.takeFirst());
        DBusMessage message;
        while (fd >= 0 && stream.Next(message))
            received(message);
        if (fd >= 0 && stream.Broken())
            return Lose();
        Flush();
    }

    void Flush() {
        while (fd >= 0 && !outgoing.isEmpty()) {
            const ssize_t n = send(fd, outgoing.constData(), size_t(outgoing.size()),
                                   MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                outgoing.remove(0, n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN) {
                writable->setEnabled(true); // the rest when the bus takes it
                return;
            } else {
                return Lose();
            }
        }
        if (writable != nullptr && writable->isEnabled())
            writable->setEnabled(false);
    }

    void Lose() {
        Close();
        if (lost)
            lost();
    }

    void Close() {
        if (fd < 0)
            return;
        // Possibly from inside a notifier's own signal: they go later.
        readable->setEnabled(false);
        writable->setEnabled(false);
        readable.release()->deleteLater();
        writable.release()->deleteLater();
        heldLater.stop();
        close(fd);
        fd = -1;
        stream = DBusStream();
        outgoing.clear();
        held.clear();
    }
};

SessionBus::SessionBus(MessageHandler received, LostHandler lost)
    : native_(std::make_unique<Native>()) {
    native_->received = std::move(received);
    native_->lost = std::move(lost);
    native_->heldLater.setSingleShot(true);
    QObject::connect(&native_->heldLater, &QTimer::timeout, [n = native_.get()] {
        if (n->fd >= 0)
            n->Deliver();
    });
}

SessionBus::~SessionBus() {
    Native& n = *native_;
    if (n.fd >= 0) {
        close(n.fd);
        n.fd = -1;
    }
}

bool SessionBus::Open() {
    Native& n = *native_;
    if (n.fd >= 0)
        return true;
    n.fd = ConnectTo(
        SessionBusSocket(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR")));
    if (n.fd < 0)
        return false;
    n.readable = std::make_unique<QSocketNotifier>(n.fd, QSocketNotifier::Read);
    n.writable = std::make_unique<QSocketNotifier>(n.fd, QSocketNotifier::Write);
    n.writable->setEnabled(false);
    QObject::connect(n.readable.get(), &QSocketNotifier::activated, n.readable.get(),
                     [&n] { n.OnReadable(); });
    QObject::connect(n.writable.get(), &QSocketNotifier::activated, n.writable.get(),
                     [&n] { n.Flush(); });
    DBusMessage welcome;
    if (!n.Authenticate() || !Call(BusDaemonCall("Hello"), welcome)) {
        n.Close();
        return false;
    }
    return true;
}

bool SessionBus::IsOpen() const {
    return native_->fd >= 0;
}

quint32 SessionBus::Send(DBusMessage message) {
    Native& n = *native_;
    if (n.fd < 0)
        return 0;
    n.lastSerial = n.lastSerial == UINT32_MAX ? 1 : n.lastSerial + 1;
    message.Serial = n.lastSerial;
    AppendDBusMessage(message, n.outgoing);
    if (n.outgoing.size() > kLongestQueue)
        n.Lose();
    return message.Serial;
}

void SessionBus::Flush() {
    native_->Flush();
}

bool SessionBus::Call(DBusMessage call, DBusMessage& answer) {
    Native& n = *native_;
    const quint32 serial = Send(std::move(call));
    if (serial == 0)
        return false; // not open
    const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    if (!WriteAll(n.fd, n.outgoing, deadline)) {
        n.Lose();
        return false;
    }
    n.outgoing.clear();
    for (;;) {
        DBusMessage message;
        while (n.stream.Next(message)) {
            if ((message.Type == DBusType::MethodReturn || message.Type == DBusType::Error) &&
                message.ReplySerial == serial) {
                answer = message;
                n.heldLater.start(0); // whatever came before it, or with it
                return answer.Type == DBusType::MethodReturn;
            }
            n.held.append(message);
        }
        if (n.stream.Broken()) {
            n.Lose();
            return false;
        }
        if (!WaitFor(n.fd, POLLIN, deadline)) {
            n.heldLater.start(0); // no answer in time; a late one is passed over
            return false;
        }
        if (!n.ReadAvailable()) {
            n.Lose(); // closed by the bus
            return false;
        }
    }
}

void SessionBus::Close() {
    native_->Close();
}

} // namespace tikloom
