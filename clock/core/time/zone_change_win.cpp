// Windows tells windows of a new zone by a message, not a file: the zone is
// looked at again at each new second, as the C library there reads it from
// the registry.

#include "clock/core/time/zone_change.h"

namespace tikloom {

struct ZoneChange::Native {};

ZoneChange::ZoneChange(const char*) {}
ZoneChange::~ZoneChange() = default;

bool ZoneChange::MayHaveChanged(time_t) {
    return true;
}

} // namespace tikloom
