// When the clock keeps out of the way of a full-screen program: the window in
// front must say it is full screen and cover the whole monitor holding the
// clock's centre; the setting and a minimised clock decide what follows.

#include "clock/core/rules/full_screen_rules.h"

#include <QtTest>

using namespace tikloom;

namespace {

const QRect kLeft(0, 0, 800, 600);
const QRect kRight(800, 0, 800, 600);
const QVector<QRect> kMonitors{kLeft, kRight};
const QRect kClockOnLeft(100, 100, 128, 128);

FrontWindow FullScreenOn(const QRect& rect) {
    FrontWindow front;
    front.FullScreen = true;
    front.Rect = rect;
    return front;
}

// A clock shown on its monitor, with the setting at its default.
AppState Shown() {
    AppState state;
    state.WindowVisible = true;
    return state;
}

} // namespace

class FullScreenRulesTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheClocksOwnMonitorCounts() {
        QVERIFY(FullScreenCoversClock(FullScreenOn(kLeft), kClockOnLeft, kMonitors));
        QVERIFY(!FullScreenCoversClock(FullScreenOn(kRight), kClockOnLeft, kMonitors));
        // Spread over both monitors, it covers the clock's too.
        QVERIFY(
            FullScreenCoversClock(FullScreenOn(QRect(0, 0, 1600, 600)), kClockOnLeft, kMonitors));
    }

    void theWholeMonitorMustBeCovered() {
        QVERIFY(!FullScreenCoversClock(FullScreenOn(kLeft.adjusted(0, 0, -1, 0)), kClockOnLeft,
                                       kMonitors));
        QVERIFY(!FullScreenCoversClock(FullScreenOn(kLeft.adjusted(0, 1, 0, 0)), kClockOnLeft,
                                       kMonitors));
        // Larger than the monitor (a frame round it) still covers it.
        QVERIFY(FullScreenCoversClock(FullScreenOn(kLeft.adjusted(-8, -8, 8, 8)), kClockOnLeft,
                                      kMonitors));
    }

    void aWindowThatIsNotFullScreenOrIsMinimisedNeverCovers() {
        FrontWindow big = FullScreenOn(kLeft);
        big.FullScreen = false; // as large as the monitor, but a plain window
        QVERIFY(!FullScreenCoversClock(big, kClockOnLeft, kMonitors));
        FrontWindow iconified = FullScreenOn(kLeft);
        iconified.Minimized = true;
        QVERIFY(!FullScreenCoversClock(iconified, kClockOnLeft, kMonitors));
        QVERIFY(!FullScreenCoversClock(FrontWindow(), kClockOnLeft, kMonitors));
    }

    // The monitor is the one holding the centre of the clock's own
    // rectangle, at whatever size the window has.
    void theMonitorHoldsTheCentreOfTheClocksRectangle() {
        const QRect straddling(740, 100, 128, 128); // centre (804, 164)
        QCOMPARE(MonitorHoldingCentre(straddling, kMonitors), kRight);
        QVERIFY(FullScreenCoversClock(FullScreenOn(kRight), straddling, kMonitors));
        QVERIFY(!FullScreenCoversClock(FullScreenOn(kLeft), straddling, kMonitors));
        const QRect large(700, 100, 256, 256); // centre (828, 228), left corner on the left
        QCOMPARE(MonitorHoldingCentre(large, kMonitors), kRight);
        QVERIFY(FullScreenCoversClock(FullScreenOn(kRight), large, kMonitors));
        const QRect small(750, 100, 96, 96); // centre (798, 148)
        QCOMPARE(MonitorHoldingCentre(small, kMonitors), kLeft);
        QVERIFY(!FullScreenCoversClock(FullScreenOn(kRight), small, kMonitors));
        // A centre on no monitor: nothing to cover.
        QCOMPARE(MonitorHoldingCentre(QRect(2000, 100, 128, 128), kMonitors), QRect());
        QVERIFY(!FullScreenCoversClock(FullScreenOn(QRect(0, 0, 4000, 4000)),
                                       QRect(2000, 2000, 128, 128), kMonitors));
        QVERIFY(!FullScreenCoversClock(FullScreenOn(kLeft), kClockOnLeft, {}));
    }

    void aShownClockHidesWhileCoveredAndComesBackAfter() {
        AppState state = Shown();
        QCOMPARE(NextOutOfTheWayStep(state, false), OutOfTheWayStep::Stay);
        QCOMPARE(NextOutOfTheWayStep(state, true), OutOfTheWayStep::Hide);
        state.OutOfTheWay = true;
        QCOMPARE(NextOutOfTheWayStep(state, true), OutOfTheWayStep::Stay);
        QCOMPARE(NextOutOfTheWayStep(state, false), OutOfTheWayStep::ComeBack);
    }

    void withTheSettingOffTheClockStaysOnTop() {
        AppState state = Shown();
        state.HideInFullScreen = false;
        QCOMPARE(NextOutOfTheWayStep(state, true), OutOfTheWayStep::Stay);
        // Turned off while hidden: back at once.
        state.OutOfTheWay = true;
        QCOMPARE(NextOutOfTheWayStep(state, true), OutOfTheWayStep::ComeBack);
    }

    // In the tray nothing changes; restored (no longer minimised) while a
    // full-screen program covers it, it stays hidden until that ends.
    void aMinimisedClockIsLeftAlone() {
        AppState state = Shown();
        state.Minimized = true;
        state.WindowVisible = false;
        QCOMPARE(NextOutOfTheWayStep(state, true), OutOfTheWayStep::Stay);
        QCOMPARE(NextOutOfTheWayStep(state, false), OutOfTheWayStep::Stay);
        state.Minimized = false;
        QCOMPARE(NextOutOfTheWayStep(state, true), OutOfTheWayStep::Hide);
    }

    // Minimised with no tray to take it, the clock is on the desktop: it
    // keeps out of the way as a shown one does.
    void aClockWaitingForATrayKeepsOutOfTheWay() {
        AppState state = Shown();
        state.Minimized = true;
        state.WaitingForTray = true;
        QCOMPARE(NextOutOfTheWayStep(state, true), OutOfTheWayStep::Hide);
        state.OutOfTheWay = true;
        QCOMPARE(NextOutOfTheWayStep(state, false), OutOfTheWayStep::ComeBack);
    }
};

QTEST_GUILESS_MAIN(FullScreenRulesTest)
#include "test_full_screen_rules.moc"
