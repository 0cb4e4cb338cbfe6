#pragma once
// The zones a clock may keep, for the time-zone dialog: every IANA zone the
// system knows, each with its offset from UTC now, found by what the user
// types (a city, a region, a part of either).

#include <QString>
#include <QVector>

namespace tikloom {

struct ZoneEntry {
    QString Id;    // "America/New_York"
    QString Label; // "UTC-05:00  America/New York"
};

// Every zone Qt knows, in the order of their names, labelled with the
// offset at the instant given (milliseconds since 1970 UTC).
QVector<ZoneEntry> ZoneEntries(qint64 msecsSinceEpoch);

// "UTC+09:00", "UTC-03:30", "UTC" for no offset.
QString UtcOffsetText(int offsetSeconds);

// True when every word typed is found in the zone's name, with no regard to
// letter case, "_" read as a blank ("new york", "york", "america new").
bool ZoneMatches(const QString& id, const QString& typed);

} // namespace tikloom
