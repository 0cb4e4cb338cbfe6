// Windows tells windows of a new zone by a message, not a file: the zone is
// looked at again at each new second, as the C library there reads it from
// the registry.

#include "clock/platform/zone_watch.h"

namespace tikloom {

struct ZoneWatch::Native {};

ZoneWatch::ZoneWatch(const char*) {}
ZoneWatch::~ZoneWatch() = default;

bool ZoneWatch::MayHaveChanged(time_t) {
    return true;
}

} // namespace tikloom
