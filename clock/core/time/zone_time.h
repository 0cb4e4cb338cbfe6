#pragma once
// The time of a clock that keeps a zone of its own (an IANA name, as Qt's
// QTimeZone knows it): the wall-clock time there, worked out from the instant
// so that it steps across the zone's daylight-saving changes as the zone's
// clocks do, and the fields its caption is formatted from.

#include "clock/core/caption/caption_formatter.h"
#include "clock/core/time/clock_time.h"

#include <QString>
#include <QTimeZone>
#include <ctime>

namespace tikloom {

// The zone of a name: invalid (local time) for an empty or unknown name.
QTimeZone ClockZoneFromName(const QString& name);

// The wall-clock time in zone at an instant (milliseconds since 1970 UTC),
// with UtcOffset and DaylightSaving of that instant.
ClockTime ZoneTimeAt(const QTimeZone& zone, qint64 msecsSinceEpoch);

// The broken-down time the caption is formatted from, and what "%z" and "%Z"
// print for it, of a time ZoneTimeAt gave.
struct tm ZoneCaptionFields(const QTimeZone& zone, const ClockTime& time, CaptionZone& printed);

// The clock's time source for a zone: the time there now, worked out again
// only when the second changes.
class ZoneTime {
public:
    explicit ZoneTime(QTimeZone zone) : zone_(std::move(zone)) {}
    ClockTime operator()();

private:
    QTimeZone zone_;
    time_t second_ = -1;
    ClockTime cached_;
};

} // namespace tikloom
