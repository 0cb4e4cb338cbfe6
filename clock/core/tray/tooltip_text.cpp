/*
 * Builds the tooltip texts of the tray and of each clock from a ClockTime and a QLocale: a long
 * date, and a time of day from the locale's format with its zone part taken out. TrayTooltip keeps
 * the last locale with its time format and the last day with its date text, so within one day only
 * the time is formatted again.
 */
#include "clock/core/tray/tooltip_text.h"

#include <QDate>
#include <QTime>

namespace tikloom {

namespace {

// The locale's time format without its time-zone part, which the time of
// day of a tooltip does not show: the long one, or the short one without
// the seconds that some locales' short formats have ("HH:mm:ss" in C's),
// and the separator before them.
QString TimeFormat(const QLocale& locale, bool withSeconds) {
    QString format;
    bool quoted = false;
    // Quoted text is copied as it stands; outside quotes each "t" (the zone) is dropped, and each
    // "s" too when no seconds are wanted.
    for (const QChar c :
         locale.timeFormat(withSeconds ? QLocale::LongFormat : QLocale::ShortFormat)) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        const bool seconds = !quoted && !withSeconds && c == QLatin1Char('s');
        // At an "s", a separator just before it is chopped; a letter, another "s" or a quote is
        // kept: "HH:mm:ss" becomes "HH:mm".
        if (seconds && !format.isEmpty() && !format.back().isLetter() &&
            format.back() != QLatin1Char('s') && format.back() != QLatin1Char('\''))
            format.chop(1);
        if (quoted || (c != QLatin1Char('t') && !seconds))
            format += c;
    }
    // simplified closes up the blanks left where the zone stood: "h:mm:ss a t" gives "h:mm:ss a".
    return format.simplified();
}

QString TrayLines(const QString& date, const QString& timeOfDay) {
    QString text = QLatin1String(kTrayTitle) + QLatin1Char('\n');
    // The date is cut to kTrayDateCapacity characters and the whole text to kTooltipCapacity.
    text += date.left(kTrayDateCapacity);
    text += QLatin1Char('\n');
    text += timeOfDay;
    return text.left(kTooltipCapacity);
}

QString FormatTime(const ClockTime& time, const QLocale& locale, const QString& format) {
    return locale.toString(QTime(time.Hour, time.Minute, time.Second), format);
}

} // namespace

QString LongDateText(const ClockTime& time, const QLocale& locale) {
    const QDate date(time.Year, time.Month, time.Day);
    // A date that does not exist, such as the all-zero fields of a default ClockTime, gives an
    // empty date line.
    if (!date.isValid())
        return {};
    return locale.toString(date, QLocale::LongFormat);
}

QString TimeOfDayText(const ClockTime& time, const QLocale& locale) {
    return FormatTime(time, locale, TimeFormat(locale, true));
}

QString TrayTooltipText(const ClockTime& time, const QLocale& locale) {
    return TrayLines(LongDateText(time, locale), TimeOfDayText(time, locale));
}

QString ClockTooltipLine(const QString& caption, const QString& zoneName, const QString& localTime,
                         const ClockTime& time, const QLocale& locale) {
    QString label = caption.simplified();
    if (label.isEmpty())
        label = zoneName.isEmpty() ? localTime : ZoneCity(zoneName);
    const QString timeOfDay = FormatTime(time, locale, TimeFormat(locale, false));
    // The time is not added twice when the caption already shows it.
    if (label.contains(timeOfDay))
        return label;
    return label + QLatin1Char(' ') + timeOfDay;
}

QString ZoneCity(const QString& zoneName) {
    // lastIndexOf gives -1 when there is no "/", so the whole name is kept: "America/New_York"
    // gives "New York", "UTC" stays "UTC".
    QString city = zoneName.mid(zoneName.lastIndexOf(QLatin1Char('/')) + 1);
    city.replace(QLatin1Char('_'), QLatin1Char(' '));
    return city;
}

TrayTooltip::TrayTooltip(bool withSeconds) : withSeconds_(withSeconds) {}

QString TrayTooltip::Text(const ClockTime& time, const QLocale& locale) {
    // A null timeFormat_ marks the first call, when the format must be built whatever the locale.
    const bool newLocale = timeFormat_.isNull() || locale != locale_;
    if (newLocale) {
        locale_ = locale;
        timeFormat_ = TimeFormat(locale, withSeconds_);
    }
    if (newLocale || time.Year != dateOf_.Year || time.Month != dateOf_.Month ||
        time.Day != dateOf_.Day) {
        dateOf_ = time;
        date_ = LongDateText(time, locale);
    }
    return TrayLines(date_, FormatTime(time, locale, timeFormat_));
}

} // namespace tikloom
