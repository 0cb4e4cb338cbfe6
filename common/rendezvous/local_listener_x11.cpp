/*
 * Listens on a Unix-domain socket file that is user-only from the moment it exists, accepting
 * connections itself. Each accepted descriptor is wrapped in a QLocalSocket and handed to Adopt.
 * When accept fails for lack of descriptors, the notifier is disabled and a single-shot timer
 * enables it again after kAcceptPauseMs, so the bound name is kept throughout. Platform owns the
 * listening descriptor and closes it when destroyed.
 */
#include "common/rendezvous/local_listener.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tikloom {

namespace {

constexpr int kBacklog = 64;
constexpr mode_t kOwnerOnlyMask = 077;
constexpr mode_t kOwnerReadWrite = 0600;

// These errors mean descriptors or kernel memory ran out, which waiting may cure.
bool IsOutOfDescriptors(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

} // namespace

struct LocalListener::Platform {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QTimer* resume = nullptr;

    ~Platform() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

LocalListener::LocalListener(QObject* parent)
    : QObject(parent), platform_(std::make_unique<Platform>()) {}

LocalListener::~LocalListener() = default;

bool LocalListener::Listen(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A second Listen fails, as does an empty name or one that leaves no room for sun_path's
    // closing zero byte.
    if (platform_->fd >= 0 || name.isEmpty() ||
        static_cast<size_t>(name.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    ::unlink(name.constData());
    // The socket file is user-only from the moment it exists.
    const mode_t oldMask = ::umask(kOwnerOnlyMask);
    // With the umask at 077, bind creates the file without any group or other bits.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(oldMask);
    // chmod then sets the file to read and write for the owner only.
    if (!bound || ::chmod(name.constData(), kOwnerReadWrite) != 0 || ::listen(fd, kBacklog) != 0) {
        ::close(fd);
        return false;
    }
    platform_->fd = fd;
    platform_->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    platform_->resume = new QTimer(this);
    platform_->resume->setSingleShot(true);
    platform_->resume->setInterval(kAcceptPauseMs);
    connect(platform_->resume, &QTimer::timeout, this,
            [this] { platform_->notifier->setEnabled(true); });
    connect(platform_->notifier, &QSocketNotifier::activated, this, [this] {
        // The listening socket is non-blocking, so one activation drains every waiting connection
        // until accept fails.
        for (;;) {
            const int client =
                ::accept4(platform_->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0) {
                // An interrupted call, or a client that gave up before being accepted, does not
                // stop the draining.
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                if (IsOutOfDescriptors(errno)) {
                    // Pause rather than close: the name must stay taken.
                    platform_->notifier->setEnabled(false);
                    platform_->resume->start();
                }
                return;
            }
            auto* socket = new QLocalSocket(this);
            // The descriptor stays ours when wrapping fails, so it is closed here.
            if (!socket->setSocketDescriptor(client)) {
                ::close(client);
                delete socket;
                continue;
            }
            Adopt(socket);
        }
    });
    return true;
}

} // namespace tikloom
