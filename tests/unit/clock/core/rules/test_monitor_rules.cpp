// Keep-on-monitor, the display-change formula, a new size about the same
// centre, and when a drag gives way to the window manager's move, from its
// start or on the way, and where a new clock goes.

#include "clock/core/render/pixel_buffer.h"
#include "clock/core/rules/drag_rules.h"
#include "clock/core/rules/monitor_rules.h"
#include "clock/core/rules/new_clock_rules.h"
#include "clock/core/rules/size_rules.h"

#include <QtTest>

using namespace tikloom;

class MonitorRulesTest : public QObject {
    Q_OBJECT

private slots:
    void centreOnAMonitorStaysPut() {
        const QVector<QRect> monitors{QRect(0, 0, 1024, 768)};
        QVERIFY(!KeepOnMonitor(QRect(100, 100, 128, 128), monitors));
        // Half off the edge, but the centre (1023, 767) still on the monitor.
        QVERIFY(!KeepOnMonitor(QRect(959, 703, 128, 128), monitors));
    }

    void centreOnNoMonitorGoesToTenTen() {
        const QVector<QRect> monitors{QRect(0, 0, 1024, 768)};
        // Centre (1024, 768) is just past the right and bottom edges.
        QCOMPARE(KeepOnMonitor(QRect(960, 704, 128, 128), monitors), kFallbackPosition);
        QCOMPARE(KeepOnMonitor(QRect(-500, 10, 128, 128), monitors), QPoint(10, 10));
        QCOMPARE(KeepOnMonitor(QRect(3000, 3000, 128, 128), {}), QPoint(10, 10));
    }

    void aMonitorLeftOfThePrimaryKeepsANegativePosition() {
        const QVector<QRect> monitors{QRect(0, 0, 1024, 768), QRect(-1280, 0, 1280, 1024)};
        QVERIFY(!KeepOnMonitor(QRect(-500, 10, 128, 128), monitors));
    }

    void doublingTheResolutionMovesOneHundredTo264() {
        const QPoint moved = PositionAfterDisplayChange(
            QRect(100, 100, 128, 128), QRect(0, 0, 1024, 768), QRect(0, 0, 2048, 1536));
        QCOMPARE(moved, QPoint(264, 264));
    }

    void offsetMonitorsKeepTheRelativePlace() {
        // Centre at the middle of a 1000 x 800 monitor at (1000, 0) stays at the middle
        // of the same monitor grown to 1600 x 1200.
        const QPoint moved = PositionAfterDisplayChange(
            QRect(1436, 336, 128, 128), QRect(1000, 0, 1000, 800), QRect(1000, 0, 1600, 1200));
        QCOMPARE(moved, QPoint(1736, 536));
    }

    void halvesRoundAwayFromZero() {
        // x: 1.5 x (1 + 64) - 64 = 33.5 -> 34; y: 1.5 x (-129 + 64) - 64 = -161.5 -> -162.
        const QPoint moved = PositionAfterDisplayChange(
            QRect(1, -129, 128, 128), QRect(0, 0, 100, 100), QRect(0, 0, 150, 150));
        QCOMPARE(moved, QPoint(34, -162));
    }

    // The rules go by the clock's centre, at any size.
    void aLargerClockKeepsItsCentreOnTheMonitor() {
        const QVector<QRect> monitors{QRect(0, 0, 1024, 768)};
        QCOMPARE(ClockCentre(QRect(100, 50, 256, 256)), QPoint(228, 178));
        // 384 wide from 800: its centre (992, 392) is on the monitor, though
        // most of it is beyond the edge; 64 further it is not.
        QVERIFY(!KeepOnMonitor(QRect(800, 200, 384, 384), monitors));
        QCOMPARE(KeepOnMonitor(QRect(864, 200, 384, 384), monitors), kFallbackPosition);
        // The centre keeps its relative place: (100 + 128) x 2 - 128 = 328.
        QCOMPARE(PositionAfterDisplayChange(QRect(100, 100, 256, 256), QRect(0, 0, 1024, 768),
                                            QRect(0, 0, 2048, 1536)),
                 QPoint(328, 328));
    }

    void aNewSizeKeepsTheCentre() {
        QCOMPARE(WindowSide(100), 128);
        QCOMPARE(WindowSide(75), 96);
        QCOMPARE(WindowSide(55), 70); // 70.4
        QCOMPARE(WindowSide(400), 512);
        // 128 -> 256 about the centre (164, 164).
        const QPoint centre = DoubledCentre(QRect(100, 100, 128, 128));
        QCOMPARE(centre, QPoint(328, 328));
        QCOMPARE(PlaceAboutCentre(centre, 256), QPoint(36, 36));
        QCOMPARE(DoubledCentre(QRect(36, 36, 256, 256)), centre);
        // An odd side leaves the half pixel up and left, on either side of zero.
        QCOMPARE(PlaceAboutCentre(DoubledCentre(QRect(0, 0, 128, 128)), 141), QPoint(-7, -7));
        QCOMPARE(PlaceAboutCentre(DoubledCentre(QRect(-200, -200, 128, 128)), 141),
                 QPoint(-207, -207));
        // Sizes tried in turn about one centre come back to the same place.
        QPoint place;
        for (const int size : {110, 120, 130, 120, 110, 100})
            place = PlaceAboutCentre(centre, WindowSide(size));
        QCOMPARE(place, QPoint(100, 100));
    }

    void theWheelStepsTheSizeWithinItsBounds() {
        QCOMPARE(SizeAfterWheel(100, 1), 110);
        QCOMPARE(SizeAfterWheel(100, -3), 70);
        QCOMPARE(SizeAfterWheel(60, -3), 50);
        QCOMPARE(SizeAfterWheel(395, 1), 400);
        QCOMPARE(SizeAfterWheel(400, 1000000000), 400); // no wrap on a wild turn
        QCOMPARE(SizeAfterWheel(50, -1000000000), 50);
    }

    // The picture fills the window's device pixels, whatever the rounding.
    void theDrawRatioFillsTheWindowsDevicePixels() {
        QCOMPARE(DrawRatio(100, 1.0), 1.0);
        QCOMPARE(DeviceSide(DrawRatio(200, 1.0)), 256);
        QCOMPARE(DeviceSide(DrawRatio(50, 1.0)), 64);
        QCOMPARE(DeviceSide(DrawRatio(200, 2.0)), 512);
        // 55%: a window of 70 pixels, 105 device pixels at 1.5, not 106.
        QCOMPARE(DeviceSide(DrawRatio(55, 1.5)), 105);
        QCOMPARE(DeviceSide(DrawRatio(75, 1.25)), 120);
    }

    void noRecordedMoveGivesTheFallback() {
        QCOMPARE(PositionAfterDisplayChange(QRect(), QRect(), QRect(0, 0, 1920, 1080)),
                 QPoint(10, 10));
    }

    void nearestMonitorHoldsTheCentreElseLiesClosest() {
        const QVector<QRect> monitors{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
        QCOMPARE(NearestMonitor(QRect(1100, 100, 128, 128), monitors), monitors[1]);
        // Centre (900, 800) lies on neither: 33 px below the first, 124 px left of the second.
        QCOMPARE(NearestMonitor(QRect(836, 736, 128, 128), monitors), monitors[0]);
        QCOMPARE(NearestMonitor(QRect(-500, 100, 128, 128), monitors), monitors[0]);
        QCOMPARE(NearestMonitor(QRect(0, 0, 128, 128), {}), QRect());
    }

    // Motion events of a drag from (100, 100): the server reports the window's
    // origin, the drag asks for the target.
    void aDragWhoseMovesAreCarriedOutNeverGivesWay() {
        ManualDrag drag{QPoint(100, 100)};
        // The window manager is slow with the first move, then follows.
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(110, 100), 1000),
                 DragStep::MoveWindow);
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(120, 100), 1200),
                 DragStep::MoveWindow);
        QCOMPARE(NextDragStep(drag, QPoint(110, 100), QPoint(130, 100), 1300),
                 DragStep::MoveWindow);
        // Back at the start long after: it was moved, so moves work.
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(140, 100), 5000),
                 DragStep::MoveWindow);
    }

    void aDragWhoseMovesAreIgnoredGivesWayAfterTheAnswerTime() {
        ManualDrag drag{QPoint(100, 100)};
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(110, 100), 1000),
                 DragStep::MoveWindow);
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(120, 100), 1000 + kMoveAnswerMs - 1),
                 DragStep::MoveWindow);
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(130, 100), 1000 + kMoveAnswerMs),
                 DragStep::HandToWindowManager);
    }

    // An earlier drag of the session saw its moves carried out: however long
    // the window manager takes now (a busy machine), the drag never gives way.
    void aDragAfterOneWhoseMovesWereCarriedOutNeverGivesWay() {
        ManualDrag drag{QPoint(100, 100), -1, true};
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(110, 100), 1000),
                 DragStep::MoveWindow);
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(130, 100), 1000 + 4 * kMoveAnswerMs),
                 DragStep::MoveWindow);
    }

    // Where the window manager put the window it mapped, against the place
    // asked for: elsewhere without a frame (sway centres it) its own rule
    // placed it; a frame's offset (i3) or the place asked for tell nothing.
    void aPlaceImposedOnAnUnframedWindowMeansMovesAreIgnored() {
        QVERIFY(PlacementImposed(QPoint(100, 100), QPoint(576, 448), false));
        QVERIFY(!PlacementImposed(QPoint(100, 100), QPoint(102, 120), true));
        QVERIFY(!PlacementImposed(QPoint(100, 100), QPoint(100, 100), false));
        QVERIFY(!PlacementImposed(QPoint(100, 100), QPoint(100, 100), true));
    }

    // A pointer brought back to the press point asks for no move at all:
    // the window sitting there proves nothing.
    void aTargetAtTheStartIsNoUnansweredMove() {
        ManualDrag drag{QPoint(100, 100)};
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(110, 100), 1000),
                 DragStep::MoveWindow);
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(100, 100), 2000),
                 DragStep::MoveWindow);
        QCOMPARE(NextDragStep(drag, QPoint(100, 100), QPoint(101, 100), 2050),
                 DragStep::HandToWindowManager);
    }

    // Beside the clock asked from: right, else left, below, above, then
    // further; on its monitor, over no clock.
    void newClockGoesBesideOnTheSameMonitor_data() {
        QTest::addColumn<QRect>("from");
        QTest::addColumn<int>("side");
        QTest::addColumn<QVector<QRect>>("others");
        QTest::addColumn<QPoint>("place");
        const QRect from(100, 100, 128, 128);
        QTest::newRow("right") << from << 128 << QVector<QRect>{} << QPoint(236, 100);
        QTest::newRow("right taken, left")
            << from << 128 << QVector<QRect>{QRect(236, 100, 128, 128)} << QPoint(-36, 100);
        QTest::newRow("at the right edge, left")
            << QRect(1800, 40, 128, 128) << 128 << QVector<QRect>{} << QPoint(1664, 40);
        QTest::newRow("wedged, below")
            << QRect(0, 0, 128, 128) << 128
            << QVector<QRect>{QRect(136, 0, 128, 128), QRect(-136, 0, 128, 128)} << QPoint(0, 136);
        QTest::newRow("a larger clock, further right")
            << from << 256
            << QVector<QRect>{QRect(236, 100, 128, 128), QRect(-36, 100, 128, 128),
                              QRect(100, 236, 128, 128), QRect(100, -36, 128, 128)}
            << QPoint(500, 100);
    }
    void newClockGoesBesideOnTheSameMonitor() {
        QFETCH(QRect, from);
        QFETCH(int, side);
        QFETCH(QVector<QRect>, others);
        QFETCH(QPoint, place);
        // The left monitor starts at -1000: "left" of 100 is on it.
        const QRect monitor(-1000, -1000, 2920, 2080);
        QVector<QRect> clocks = others;
        clocks << from;
        const QPoint placed = PlaceNewClock(from, side, monitor, clocks);
        QCOMPARE(placed, place);
        QVERIFY(monitor.contains(QRect(placed, QSize(side, side))));
    }

    // No free place on the monitor: still on it, not off the screen.
    void newClockOnAFullMonitorStaysOnIt() {
        const QRect monitor(0, 0, 300, 140);
        const QRect from(0, 0, 128, 128);
        const QVector<QRect> clocks{from, QRect(136, 0, 128, 128)};
        const QPoint placed = PlaceNewClock(from, 128, monitor, clocks);
        QVERIFY(monitor.contains(QRect(placed, QSize(128, 128))));
        QCOMPARE(placed, QPoint(136, 0));
        // Larger than the monitor: its top left corner on it.
        QCOMPARE(PlaceNewClock(from, 512, monitor, clocks), QPoint(0, 0));
    }

    void freeClockNumbers() {
        QCOMPARE(FreeClockNumber({1}, 8), 2);
        QCOMPARE(FreeClockNumber({1, 2, 4}, 8), 3);
        QCOMPARE(FreeClockNumber({1, 3, 2, 4, 5, 6, 7, 8}, 8), 0);
    }
};

QTEST_GUILESS_MAIN(MonitorRulesTest)
#include "test_monitor_rules.moc"
