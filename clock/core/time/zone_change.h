#pragma once
// Whether the local time zone may have changed since it was last asked: the
// C library is told to look at the zone again only then. Its own look is a
// stat of the zone file, the path walked through a link each time; done at
// every new second it was a good part of what a resting clock costs. The
// running clock watches the zone (clock/platform/zone_watch.h).

#include <ctime>

namespace tikloom {

class ZoneChange {
public:
    virtual ~ZoneChange() = default;
    // True the first time; then whenever the zone may have changed.
    virtual bool MayHaveChanged(time_t now) = 0;
};

} // namespace tikloom
