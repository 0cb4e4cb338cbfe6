// The tick's local time follows a new time zone by the next second.

#include "clock/core/time/cached_local_time.h"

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
};

QTEST_GUILESS_MAIN(CachedLocalTimeTest)
#include "test_cached_local_time.moc"
