// The tick's local time follows a new time zone by the next second; a
// clock's own zone steps across its daylight-saving changes and the date
// line as the zone's clocks do, and its caption prints that zone.

#include "clock/core/caption/caption_locale.h"
#include "clock/core/time/cached_local_time.h"
#include "clock/core/time/zone_list.h"
#include "clock/core/time/zone_time.h"

#include <QDateTime>
#include <QtTest>
#include <cstdlib>
#include <ctime>

using namespace tikloom;

namespace {

// Sleeps until the wall clock's second has turned.
void WaitForNextSecond() {
    const time_t start = std::time(nullptr);
    while (std::time(nullptr) == start)
        QTest::qSleep(20);
}

int MinutesOfDay(const ClockTime& time) {
    return time.Hour * 60 + time.Minute;
}

// Minutes from `before` to `after`, forward through the day.
int Shift(const ClockTime& before, const ClockTime& after) {
    return (MinutesOfDay(after) - MinutesOfDay(before) + 24 * 60) % (24 * 60);
}

// A watch that says the zone changed the first time, then only when told.
struct TellingWatch : ZoneChange {
    bool first = true;
    bool changed = false;
    bool MayHaveChanged(time_t) override {
        const bool answer = first || changed;
        first = false;
        return answer;
    }
};

} // namespace

class CachedLocalTimeTest : public QObject {
    Q_OBJECT

private slots:
    // Without a zone watch the zone is looked at each new second; with one,
    // only when the watch says it may have changed.
    void newTimeZoneShowsAtTheNextSecondItMayHaveChanged() {
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", "UTC0");
        tzset();
        auto watch = std::make_shared<TellingWatch>();
        CachedLocalTime unwatched;
        CachedLocalTime watched(watch);
        const ClockTime utc = unwatched();
        watched();

        // Three and a half hours east, as a zone change of the system would be.
        qputenv("TZ", "XYZ-3:30");
        WaitForNextSecond();
        // The zone the C library holds is the process's: the watched time
        // is asked first, before the unwatched one makes it look.
        const int seenUnasked = Shift(utc, watched());
        const int seenAtOnce = Shift(utc, unwatched());
        watch->changed = true;
        WaitForNextSecond();
        const int seenWhenTold = Shift(utc, watched());

        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
        // The minute may have turned meanwhile.
        QVERIFY2(seenAtOnce == 210 || seenAtOnce == 211, qPrintable(QString::number(seenAtOnce)));
        QVERIFY2(seenUnasked <= 1, qPrintable(QString::number(seenUnasked)));
        QVERIFY2(seenWhenTold == 210 || seenWhenTold == 211,
                 qPrintable(QString::number(seenWhenTold)));
    }

    // The wall-clock time of a zone at an instant given in UTC.
    void zoneTimeAtAnInstant_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("wall"); // yyyy-MM-dd HH:mm:ss, weekday 0 Sunday
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("dst");
        QTest::addColumn<int>("offset");
        // New York, the spring night: 01:59:59 EST, then 03:00:00 EDT.
        QTest::newRow("before spring") << QByteArray("America/New_York") << "2026-03-08 06:59:59"
                                       << "2026-03-08 01:59:59" << 0 << 0 << -5 * 3600;
        QTest::newRow("after spring") << QByteArray("America/New_York") << "2026-03-08 07:00:00"
                                      << "2026-03-08 03:00:00" << 0 << 1 << -4 * 3600;
        // The autumn night: 01:30 comes twice, first in summer time.
        QTest::newRow("first 01:30") << QByteArray("America/New_York") << "2026-11-01 05:30:00"
                                     << "2026-11-01 01:30:00" << 0 << 1 << -4 * 3600;
        QTest::newRow("second 01:30") << QByteArray("America/New_York") << "2026-11-01 06:30:00"
                                      << "2026-11-01 01:30:00" << 0 << 0 << -5 * 3600;
        // Across the date line: the same instant is Thursday in Kiritimati
        // (+14) and Wednesday in Pago Pago (-11).
        QTest::newRow("Kiritimati") << QByteArray("Pacific/Kiritimati") << "2026-12-16 12:00:00"
                                    << "2026-12-17 02:00:00" << 4 << 0 << 14 * 3600;
        QTest::newRow("Pago Pago") << QByteArray("Pacific/Pago_Pago") << "2026-12-16 12:00:00"
                                   << "2026-12-16 01:00:00" << 3 << 0 << -11 * 3600;
        // Samoa crossed the line in 2011: 29 December was followed by the 31st.
        QTest::newRow("Apia before") << QByteArray("Pacific/Apia") << "2011-12-30 09:59:59"
                                     << "2011-12-29 23:59:59" << 4 << 1 << -10 * 3600;
        QTest::newRow("Apia after") << QByteArray("Pacific/Apia") << "2011-12-30 10:00:00"
                                    << "2011-12-31 00:00:00" << 6 << 1 << 14 * 3600;
        // Half and quarter hours, the year's end.
        QTest::newRow("Kathmandu") << QByteArray("Asia/Kathmandu") << "2026-12-31 18:14:59"
                                   << "2026-12-31 23:59:59" << 4 << 0 << 5 * 3600 + 45 * 60;
        QTest::newRow("Tokyo new year") << QByteArray("Asia/Tokyo") << "2026-12-31 15:00:00"
                                        << "2027-01-01 00:00:00" << 5 << 0 << 9 * 3600;
    }
    void zoneTimeAtAnInstant() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, utc);
        QFETCH(QString, wall);
        QFETCH(int, weekday);
        QFETCH(int, dst);
        QFETCH(int, offset);
        const QTimeZone timeZone = ClockZoneFromName(QString::fromLatin1(zone));
#ifdef Q_OS_WIN
        // Windows' zones are fewer (Wine's lack Kathmandu) and keep a few
        // years of rules, not Samoa's move across the line in 2011.
        if (!timeZone.isValid() || utc.startsWith(QLatin1String("2011")))
            QSKIP("not in the zone data Windows keeps");
#endif
        QVERIFY(timeZone.isValid());
        QDateTime instant = QDateTime::fromString(utc, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        instant.setTimeSpec(Qt::UTC);
        const ClockTime time = ZoneTimeAt(timeZone, instant.toMSecsSinceEpoch());
        const QString shown = QStringLiteral("%1-%2-%3 %4:%5:%6")
                                  .arg(time.Year)
                                  .arg(time.Month, 2, 10, QLatin1Char('0'))
                                  .arg(time.Day, 2, 10, QLatin1Char('0'))
                                  .arg(time.Hour, 2, 10, QLatin1Char('0'))
                                  .arg(time.Minute, 2, 10, QLatin1Char('0'))
                                  .arg(time.Second, 2, 10, QLatin1Char('0'));
        QCOMPARE(shown, wall);
        QCOMPARE(int(time.DayOfWeek), weekday);
        QCOMPARE(int(time.DaylightSaving), dst);
        QCOMPARE(time.UtcOffset, offset);
    }

    // The caption of a zoned clock prints its zone, whatever the local one.
    void zoneCaptionPrintsItsZone() {
        const QTimeZone newYork = ClockZoneFromName(QStringLiteral("America/New_York"));
        CaptionStyle style;
        QVERIFY(style.ApplyLanguage(QStringLiteral("english")));
        const auto caption = [&](const char* utc) {
            QDateTime instant = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate);
            instant.setTimeSpec(Qt::UTC);
            const ClockTime time = ZoneTimeAt(newYork, instant.toMSecsSinceEpoch());
            CaptionZone zone;
            const struct tm fields = ZoneCaptionFields(newYork, time, zone);
            return style.Format(QStringLiteral("%H:%M %Z %z %j %A"), fields, &zone);
        };
#ifdef Q_OS_WIN
        // Windows names its zones in full, as its C runtime's %Z does.
        const QString standard = QStringLiteral("Eastern Standard Time");
        const QString summer = QStringLiteral("Eastern Daylight Time");
#else
        const QString standard = QStringLiteral("EST");
        const QString summer = QStringLiteral("EDT");
#endif
        QCOMPARE(caption("2026-03-08T06:59:00"), "01:59 " + standard + " -0500 067 Sunday");
        QCOMPARE(caption("2026-03-08T07:00:00"), "03:00 " + summer + " -0400 067 Sunday");
        QCOMPARE(caption("2026-11-01T05:30:00"), "01:30 " + summer + " -0400 305 Sunday");
        QCOMPARE(caption("2026-11-01T06:30:00"), "01:30 " + standard + " -0500 305 Sunday");
    }

    // A zone name the system does not know, or none, is local time; the
    // name is the caller's to keep.
    void unknownZoneIsLocalTime() {
        QVERIFY(!ClockZoneFromName(QString()).isValid());
        QVERIFY(!ClockZoneFromName(QStringLiteral("Mars/Olympus_Mons")).isValid());
        QVERIFY(!ClockZoneFromName(QStringLiteral("../../etc/passwd")).isValid());
        QVERIFY(ClockZoneFromName(QStringLiteral(" Asia/Tokyo ")).isValid());
    }

    // The dialog's list: found by what is typed, labelled with its offset.
    void zoneListFindsByCityOrRegion() {
        QVERIFY(ZoneMatches(QStringLiteral("America/New_York"), QStringLiteral("new york")));
        QVERIFY(ZoneMatches(QStringLiteral("America/New_York"), QStringLiteral("YORK america")));
        QVERIFY(ZoneMatches(QStringLiteral("America/New_York"), QStringLiteral("america/new_")));
        QVERIFY(ZoneMatches(QStringLiteral("America/New_York"), QStringLiteral("  ")));
        QVERIFY(!ZoneMatches(QStringLiteral("America/New_York"), QStringLiteral("new delhi")));
        QCOMPARE(UtcOffsetText(0), QStringLiteral("UTC"));
        QCOMPARE(UtcOffsetText(-(3 * 3600 + 1800)), QStringLiteral("UTC-03:30"));
        QCOMPARE(UtcOffsetText(5 * 3600 + 45 * 60), QStringLiteral("UTC+05:45"));
        const QDateTime winter(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
        const QVector<ZoneEntry> entries = ZoneEntries(winter.toMSecsSinceEpoch());
        QVERIFY(entries.size() > 300);
        const auto tokyo = std::find_if(entries.begin(), entries.end(), [](const ZoneEntry& e) {
            return e.Id == QLatin1String("Asia/Tokyo");
        });
        QVERIFY(tokyo != entries.end());
        QCOMPARE(tokyo->Label, QStringLiteral("UTC+09:00  Asia/Tokyo"));
    }
};

QTEST_GUILESS_MAIN(CachedLocalTimeTest)
#include "test_cached_local_time.moc"
