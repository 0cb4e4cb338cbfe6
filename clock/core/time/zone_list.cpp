/*
 * Builds the time-zone dialog's list from Qt's zone database and matches typed text against it.
 * ZoneEntries labels each zone Qt can build with UtcOffsetText of its offset at one instant, then
 * its readable name. ZoneMatches compares typed words with that same readable form, so "_" on
 * either side reads as a blank.
 */
#include "clock/core/time/zone_list.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>
#include <cstdlib>

namespace tikloom {

namespace {
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

QString Readable(const QString& id) {
    QString text = id;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}
} // namespace

QVector<ZoneEntry> ZoneEntries(qint64 msecsSinceEpoch) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC);
    QVector<ZoneEntry> entries;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        const QTimeZone zone(id);
        if (!zone.isValid())
            continue;
        const QString name = QString::fromUtf8(id);
        entries.append(
            {name, UtcOffsetText(zone.offsetFromUtc(now)) + QStringLiteral("  ") + Readable(name)});
    }
    return entries;
}

QString UtcOffsetText(int offsetSeconds) {
    if (offsetSeconds == 0)
        return QStringLiteral("UTC");
    // The sign is taken off before dividing, so both parts print as plain digits, and seconds
    // below a minute are dropped: -12600 gives 210 minutes, 3 hours and 30, "UTC-03:30".
    const int minutes = std::abs(offsetSeconds) / kSecondsPerMinute;
    return QStringLiteral("UTC%1%2:%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / kMinutesPerHour, 2, 10, QLatin1Char('0'))
        .arg(minutes % kMinutesPerHour, 2, 10, QLatin1Char('0'));
}

bool ZoneMatches(const QString& id, const QString& typed) {
    const QString name = Readable(id);
    // Blanks and slashes both split the words, so "america/new" and "america new" give the same
    // two; text with no words matches every zone.
    const QStringList words =
        Readable(typed).split(QRegularExpression(QStringLiteral("[\\s/]+")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (!name.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace tikloom
