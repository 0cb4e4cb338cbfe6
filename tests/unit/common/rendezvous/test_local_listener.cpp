// The clock's socket against local clients that do not play along: idle
// ones, floods, oversized requests, and a process out of descriptors. The
// socket file is user-only and keeps its name throughout.

#include "common/rendezvous/local_listener.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <vector>
#ifdef Q_OS_WIN
#include <memory>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace tikloom;

namespace {

constexpr int kWaitMs = 3000;

#ifdef Q_OS_WIN
// Windows: a client through a pipe handle of its own, which the test holds
// open without reading.
using RawClient = std::shared_ptr<QLocalSocket>;

RawClient ConnectRaw(const QString& path) {
    auto client = std::make_shared<QLocalSocket>();
    client->connectToServer(path);
    if (!client->waitForConnected(kWaitMs)) {
        return nullptr;
    }
    return client;
}

bool IsConnected(const RawClient& client) {
    return client != nullptr;
}

// True once the listener has dropped the connection (the pipe is broken).
bool ClosedByPeer(const RawClient& client) {
    if (client->state() == QLocalSocket::ConnectedState) {
        client->waitForReadyRead(1);
    }
    return client->state() != QLocalSocket::ConnectedState;
}

// The bytes are handed to the pipe; the listener may drop the client before
// it has read them all, as it does a flooder.
bool Send(const RawClient& client, const QByteArray& bytes) {
    const bool taken = client->write(bytes) == bytes.size();
    client->waitForBytesWritten(kWaitMs);
    return taken;
}

void Close(const RawClient& client) {
    client->abort();
}

#else
// A raw client, so that the test itself spends exactly one descriptor on it.
using RawClient = int;

int ConnectRaw(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the peer has closed the connection (read gives end of file).
bool ClosedByPeer(int fd) {
    char byte = 0;
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const ssize_t got = ::recv(fd, &byte, 1, 0);
    ::fcntl(fd, F_SETFL, flags);
    return got == 0 || (got < 0 && errno == ECONNRESET);
}

bool IsConnected(int fd) {
    return fd >= 0;
}

bool Send(int fd, const QByteArray& bytes) {
    return ::send(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) ==
           ssize_t(bytes.size());
}

void Close(int fd) {
    ::close(fd);
}

#endif

// Serves "ping\n" with "pong\n", like the programs' one-line requests.
void ServePings(LocalListener& listener) {
    QObject::connect(&listener, &LocalListener::NewConnection, &listener, [&listener] {
        while (QLocalSocket* client = listener.NextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::readyRead, client, [client] {
                while (client->canReadLine()) {
                    if (client->readLine() == "ping\n") {
                        client->write("pong\n");
                        client->flush();
                    }
                }
            });
        }
    });
}

// Asks and waits for the answer while the event loop serves.
bool Pings(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kWaitMs)) {
        return false;
    }
    socket.write("ping\n");
    QElapsedTimer timer;
    timer.start();
    while (!socket.canReadLine() && timer.elapsed() < kWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        socket.waitForReadyRead(10);
    }
    return socket.canReadLine() && socket.readLine() == "pong\n";
}

} // namespace

class LocalListenerTest : public QObject {
    Q_OBJECT

private slots:
    void socketFileIsUserOnlyWhateverTheUmask() {
#ifdef Q_OS_WIN
        QSKIP("a Windows pipe has no file mode: the listener opens it to the user alone");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath("Tikloom.socket");
        const mode_t old = ::umask(0);
        LocalListener listener;
        const bool listening = listener.Listen(path);
        ::umask(old);
        QVERIFY(listening);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        QCOMPARE(status.st_mode & 0777, mode_t{0600});
        QCOMPARE(::umask(old), old); // the process umask is restored
#endif
    }

    void idleAndOversizedClientsAreDropped() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tikloom.socket");
        LocalListener listener;
        ServePings(listener);
        QVERIFY(listener.Listen(path));

        const RawClient idle = ConnectRaw(path);
        const RawClient flooder = ConnectRaw(path);
        QVERIFY(IsConnected(idle) && IsConnected(flooder));
        const QByteArray noNewline(4 * kMaxRequestBytes, 'x');
        QVERIFY(Send(flooder, noNewline));
        QTRY_VERIFY_WITH_TIMEOUT(ClosedByPeer(flooder), kWaitMs);
        QVERIFY(!ClosedByPeer(idle));
        QTRY_VERIFY_WITH_TIMEOUT(ClosedByPeer(idle), kClientLifetimeMs + kWaitMs);
        Close(idle);
        Close(flooder);
        QVERIFY(Pings(path));
    }

    void floodOfIdleClientsLeavesRoomForARealOne() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tikloom.socket");
        LocalListener listener;
        ServePings(listener);
        QVERIFY(listener.Listen(path));
        std::vector<RawClient> idle;
        for (int i = 0; i < 4 * kMaxClients; ++i) {
            idle.push_back(ConnectRaw(path));
            QVERIFY(IsConnected(idle.back()));
            QCoreApplication::processEvents();
        }
        QVERIFY(Pings(path));
        // Only the newest few idle ones are still held.
        QCoreApplication::processEvents();
        int held = 0;
        for (const RawClient& client : idle) {
            held += ClosedByPeer(client) ? 0 : 1;
            Close(client);
        }
        QVERIFY2(held < kMaxClients, qPrintable(QString::number(held)));
    }

    void outOfDescriptorsPausesButKeepsTheName() {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers' own checks need descriptors (a pipe) and report
        // every check as failed while none is left.
        QSKIP("runs in the normal build only");
#endif
#ifdef Q_OS_WIN
        QSKIP("pipes take no descriptors, and Windows has no limit to set on them");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath("Tikloom.socket");
        LocalListener listener;
        ServePings(listener);
        QVERIFY(listener.Listen(path));

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        // Use up every descriptor but one, which the client takes.
        std::vector<int> spent;
        const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        QVERIFY(probe >= 0);
        rlimit tight = saved;
        tight.rlim_cur = static_cast<rlim_t>(probe) + 64;
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
        for (int fd = ::dup(probe); fd >= 0; fd = ::dup(probe)) {
            spent.push_back(fd);
        }
        ::close(spent.back());
        spent.pop_back();
        const int client = ConnectRaw(path);
        QVERIFY(client >= 0);
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Accepting failed for want of a descriptor: the name is still there.
        QVERIFY(QFileInfo::exists(path));

        for (int fd : spent) {
            ::close(fd);
        }
        ::close(probe);
        setrlimit(RLIMIT_NOFILE, &saved);
        QCOMPARE(::send(client, "ping\n", 5, MSG_NOSIGNAL), ssize_t(5));
        // Accepting resumes: the waiting client is served.
        QByteArray answer;
        const auto receive = [&] {
            char bytes[8] = {};
            const ssize_t got = ::recv(client, bytes, sizeof bytes, MSG_DONTWAIT);
            answer += QByteArray(bytes, got > 0 ? int(got) : 0);
            return answer;
        };
        QTRY_COMPARE_WITH_TIMEOUT(receive(), QByteArray("pong\n"), kWaitMs);
        ::close(client);
        QVERIFY(Pings(path));
#endif
    }
};

QTEST_GUILESS_MAIN(LocalListenerTest)
#include "test_local_listener.moc"
