#pragma once
// The local zone watched where the system says when it changes: on Linux an
// inotify watch on the zone link and the file it leads to, and TZ; on
// Windows, whose C library reads the zone from the registry, each second.

#include "clock/core/time/zone_change.h"

#include <memory>

namespace tikloom {

class ZoneWatch : public ZoneChange {
public:
    // `zoneLink` names the local zone (a link to the zone file, or a copy).
    explicit ZoneWatch(const char* zoneLink = "/etc/localtime");
    ~ZoneWatch() override;
    ZoneWatch(const ZoneWatch&) = delete;
    ZoneWatch& operator=(const ZoneWatch&) = delete;

    // True the first time; then whenever the link, the file it leads to or
    // TZ changed, and at the first second of each minute in any case, for a
    // change no watch can see (another mount's files, a link further on).
    bool MayHaveChanged(time_t now) override;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

} // namespace tikloom
