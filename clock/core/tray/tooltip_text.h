#pragma once
// Texts of the clock's two tooltips: the hover tooltip (the long date of the
// shown time) and the tray icon's three lines.

#include "clock/core/time/clock_time.h"

#include <QLocale>
#include <QString>

namespace tikloom {

constexpr int kTooltipCapacity = 63;  // characters, without the terminator
constexpr int kTrayDateCapacity = 55; // characters of the date line
inline constexpr char kTrayTitle[] = "Tikloom";

// The long date of `time` in the locale's long date format; empty for a
// time that names no valid date.
QString LongDateText(const ClockTime& time, const QLocale& locale);

// The time of day with seconds in the locale's time format.
QString TimeOfDayText(const ClockTime& time, const QLocale& locale);

// "Tikloom", the long date (at most 55 characters) and the time, one per
// line, cut to 63 characters in all.
QString TrayTooltipText(const ClockTime& time, const QLocale& locale);

// The line of one of the user's other clocks under the tray's tooltip: its
// label (its own caption as drawn, on one line; else the city of its zone;
// else localTime) and its time in hours and minutes, unless the label shows
// that already.
QString ClockTooltipLine(const QString& caption, const QString& zoneName, const QString& localTime,
                         const ClockTime& time, const QLocale& locale);

// The city of an IANA zone name, as people write it: "New York" of
// "America/New_York", "Tokyo" of "Asia/Tokyo"; the name itself when it has
// no region ("UTC").
QString ZoneCity(const QString& zoneName);

// TrayTooltipText for a tray that asks for it every second: the date line
// is formatted again only when the day or the locale changes. Without
// seconds the time is the locale's short one (hours and minutes), for a
// tray that fetches the tooltip anew each time it changes.
class TrayTooltip {
public:
    explicit TrayTooltip(bool withSeconds = true);
    QString Text(const ClockTime& time, const QLocale& locale);

private:
    bool withSeconds_;
    QLocale locale_ = QLocale::c();
    QString timeFormat_;
    ClockTime dateOf_{};
    QString date_;
};

} // namespace tikloom
