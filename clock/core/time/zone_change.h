#pragma once
// Whether the local time zone may have changed since it was last asked: the
// C library is told to look at the zone again only then. Its own look is a
// stat of the zone file, the path walked through a link each time; done at
// every new second it was a good part of what a resting clock costs.

#include <ctime>
#include <memory>

namespace tikloom {

class ZoneChange {
public:
    // `zoneLink` names the local zone (a link to the zone file, or a copy).
    explicit ZoneChange(const char* zoneLink = "/etc/localtime");
    ~ZoneChange();
    ZoneChange(const ZoneChange&) = delete;
    ZoneChange& operator=(const ZoneChange&) = delete;

    // True the first time; then whenever the link, the file it leads to or
    // TZ changed, and at the first second of each minute in any case, for a
    // change no watch can see (another mount's files, a link further on).
    bool MayHaveChanged(time_t now);

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

} // namespace tikloom
