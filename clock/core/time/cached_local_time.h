#pragma once
// The local time for the tick. The broken-down time is worked out only when
// the second changes, in the time zone in force then; within a second only
// the milliseconds move. No watch on the wall clock is needed: a clock that
// was set shows at the next second anyway. A new zone shows at the next
// second too: the C library looks at the zone again when it may have changed
// (without a ZoneChange to ask, at each new second).

#include "clock/core/time/clock_time.h"
#include "clock/core/time/zone_change.h"

#include <ctime>
#include <memory>

namespace tikloom {

class CachedLocalTime {
public:
    explicit CachedLocalTime(std::shared_ptr<ZoneChange> zone = nullptr) : zone_(std::move(zone)) {}
    ClockTime operator()();

private:
    time_t second_ = -1;
    ClockTime cached_;
    std::shared_ptr<ZoneChange> zone_;
};

} // namespace tikloom
