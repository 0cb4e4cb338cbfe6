// An inotify watch on the folder that holds the zone link (a link replaced,
// removed or made) and one on the zone file it leads to (changed in place,
// or replaced under its name by an update), read without waiting: asking
// costs one read that finds nothing, where a stat walked the whole path.

#include "clock/platform/zone_watch.h"

#include <QByteArray>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace tikloom {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR;
constexpr uint32_t kFileEvents =
    IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

struct ZoneWatch::Native {
    QByteArray link;
    QByteArray linkName;
    int fd = -1;
    int folderWatch = -1;
    int fileWatch = -1;
    bool first = true;
    time_t lastLook = 0;
    bool tzSet = false;
    std::string tz;

    // The watch on the zone file follows the link as it is now; none while
    // there is no zone file (the C library then works in UTC). The watch on
    // a file the link no longer leads to goes.
    void WatchFile() {
        const int watch = inotify_add_watch(fd, link.constData(), kFileEvents);
        if (fileWatch >= 0 && watch != fileWatch)
            inotify_rm_watch(fd, fileWatch);
        fileWatch = watch;
    }

    // Whether an event came for the link or the zone file since the last
    // look; other files in the folder, and the notice that a watch has gone
    // (which follows what made it go, or our own removal), do not count.
    bool EventsCame() {
        alignas(inotify_event) char buffer[4096];
        bool came = false;
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return came;
            for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
                inotify_event event{};
                std::memcpy(&event, buffer + at, sizeof(event));
                const char* name = buffer + at + sizeof(inotify_event);
                const bool aboutLink = event.wd == folderWatch && event.len > 0 &&
                                       std::strncmp(name, linkName.constData(), event.len) == 0;
                came =
                    came || aboutLink || (event.wd == fileWatch && (event.mask & IN_IGNORED) == 0);
                at += ssize_t(sizeof(inotify_event) + event.len);
            }
        }
    }

    bool TzChanged() {
        const char* now = std::getenv("TZ");
        if ((now != nullptr) == tzSet && (now == nullptr || tz == now))
            return false;
        tzSet = now != nullptr;
        tz = now != nullptr ? now : "";
        return true;
    }
};

ZoneWatch::ZoneWatch(const char* zoneLink) : native_(std::make_unique<Native>()) {
    Native& n = *native_;
    n.link = zoneLink;
    const QFileInfo link(QString::fromLocal8Bit(zoneLink));
    n.linkName = link.fileName().toLocal8Bit();
    // Without a watch on the folder the zone is looked at each second.
    n.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (n.fd < 0)
        return;
    n.folderWatch =
        inotify_add_watch(n.fd, link.absolutePath().toLocal8Bit().constData(), kFolderEvents);
    if (n.folderWatch < 0) {
        close(n.fd);
        n.fd = -1;
        return;
    }
    n.WatchFile();
}

ZoneWatch::~ZoneWatch() {
    if (native_->fd >= 0)
        close(native_->fd);
}

bool ZoneWatch::MayHaveChanged(time_t now) {
    Native& n = *native_;
    const bool tzChanged = n.TzChanged();
    if (n.fd < 0)
        return true;
    const bool watched = n.EventsCame();
    if (watched)
        n.WatchFile(); // the link may lead elsewhere now
    const bool minute = now / kSecondsPerMinute != n.lastLook / kSecondsPerMinute;
    if (!(n.first || watched || tzChanged || minute))
        return false;
    n.first = false;
    n.lastLook = now;
    return true;
}

} // namespace tikloom
