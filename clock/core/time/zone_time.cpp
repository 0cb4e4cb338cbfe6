/*
 * Turns an IANA zone name into a QTimeZone and gives the wall-clock time there, either at a given
 * instant or now through ZoneTime. ZoneTimeAt stores the instant's offset in the ClockTime.
 * ZoneCaptionFields later takes that offset back off the wall-clock fields to find the instant
 * again and the abbreviation the caption prints.
 */
#include "clock/core/time/zone_time.h"

#include <QDateTime>

namespace tikloom {

namespace {
constexpr int kTmYearBase = 1900;
constexpr qint64 kMsecsPerSecond = 1000;
constexpr long kNanosecondsPerMillisecond = 1000000;
} // namespace

QTimeZone ClockZoneFromName(const QString& name) {
    // Blanks around the name are dropped first; an empty or unknown id gives a default QTimeZone,
    // which is invalid.
    const QByteArray id = name.trimmed().toUtf8();
    if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id))
        return {};
    return QTimeZone(id);
}

// The offset is taken at the instant, then the wall-clock fields read off
// the instant moved by it: no wall-clock time is ever turned back into an
// instant, so the skipped and the repeated hour need no guessing.
ClockTime ZoneTimeAt(const QTimeZone& zone, qint64 msecsSinceEpoch) {
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC);
    const int offset = zone.offsetFromUtc(instant);
    const QDateTime wall = instant.addSecs(offset);
    const QDate date = wall.date();
    const QTime time = wall.time();
    ClockTime result;
    result.Year = static_cast<uint16_t>(date.year());
    result.Month = static_cast<uint16_t>(date.month());
    // Qt counts Monday 1 to Sunday 7, so 7 % 7 gives Sunday 0 and the other days keep their
    // numbers.
    result.DayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7); // Qt: 7 is Sunday
    result.Day = static_cast<uint16_t>(date.day());
    result.Hour = static_cast<uint16_t>(time.hour());
    result.Minute = static_cast<uint16_t>(time.minute());
    result.Second = static_cast<uint16_t>(time.second());
    result.Milliseconds = static_cast<uint16_t>(time.msec());
    result.DaylightSaving = static_cast<int8_t>(zone.isDaylightTime(instant) ? 1 : 0);
    result.UtcOffset = offset;
    return result;
}

struct tm ZoneCaptionFields(const QTimeZone& zone, const ClockTime& time, CaptionZone& printed) {
    struct tm fields {};
    fields.tm_year = time.Year - kTmYearBase;
    fields.tm_mon = time.Month - 1;
    fields.tm_mday = time.Day;
    fields.tm_hour = time.Hour;
    fields.tm_min = time.Minute;
    fields.tm_sec = time.Second;
    fields.tm_wday = time.DayOfWeek;
    fields.tm_isdst = time.DaylightSaving;
    const QDate date(time.Year, time.Month, time.Day);
    // tm_yday counts from 0, so 1 January gives 0; a date that does not exist gives 0 as well.
    fields.tm_yday = date.isValid() ? date.dayOfYear() - 1 : 0;
    printed.OffsetSeconds = time.UtcOffset;
    // The wall-clock fields read as UTC, less the offset, give back the instant to the second, so
    // the abbreviation is the one in force then: 02:30 at offset 3600 is 01:30 UTC.
    const QDateTime instant = QDateTime(date, QTime(time.Hour, time.Minute, time.Second), Qt::UTC)
                                  .addSecs(-time.UtcOffset);
    printed.Abbreviation = zone.abbreviation(instant);
    return fields;
}

ClockTime ZoneTime::operator()() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int milliseconds = static_cast<int>(now.tv_nsec / kNanosecondsPerMillisecond);
    // The zone's fields are worked out only on a new second; each call still takes fresh
    // milliseconds.
    if (now.tv_sec != second_) {
        second_ = now.tv_sec;
        cached_ = ZoneTimeAt(zone_, static_cast<qint64>(now.tv_sec) * kMsecsPerSecond);
    }
    cached_.Milliseconds = static_cast<uint16_t>(milliseconds);
    return cached_;
}

} // namespace tikloom
