// The rules of the clock's Wayland layer surface: which output it goes on
// and its margins there, the pixel ratio it draws at, and how its buffer is
// laid on the surface.

#include "clock/core/render/pixel_buffer.h"
#include "clock/core/rules/layer_placement.h"
#include "clock/core/rules/surface_scale.h"

#include <QtTest>

using namespace tikloom;

class LayerSurfaceRulesTest : public QObject {
    Q_OBJECT

private slots:
    void marginsCountFromTheOutputHoldingTheCentre() {
        // Two outputs side by side; the second one lower down.
        const QVector<QRect> outputs{QRect(0, 0, 1280, 1024), QRect(1280, 200, 1920, 1080)};
        const LayerPlacement first = PlaceOnOutput(QPoint(100, 60), kClockSize, outputs);
        QCOMPARE(first.Output, 0);
        QCOMPARE(first.Margins, QPoint(100, 60));
        const LayerPlacement second = PlaceOnOutput(QPoint(1500, 300), kClockSize, outputs);
        QCOMPARE(second.Output, 1);
        QCOMPARE(second.Margins, QPoint(220, 100));
    }

    void aClockAcrossTwoOutputsGoesWhereItsCentreIs() {
        const QVector<QRect> outputs{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)};
        // Centre at 1279: still the first output, reaching into the second.
        const LayerPlacement left = PlaceOnOutput(QPoint(1215, 10), kClockSize, outputs);
        QCOMPARE(left.Output, 0);
        QCOMPARE(left.Margins, QPoint(1215, 10));
        // Centre at 1280: the second, with a negative margin.
        const LayerPlacement right = PlaceOnOutput(QPoint(1216, 10), kClockSize, outputs);
        QCOMPARE(right.Output, 1);
        QCOMPARE(right.Margins, QPoint(-64, 10));
    }

    void aCentreOnNoOutputTakesTheNearest() {
        const QVector<QRect> outputs{QRect(0, 0, 1280, 1024), QRect(-1920, 0, 1920, 1080)};
        // Below the left output's bottom edge, left of the first.
        const LayerPlacement below = PlaceOnOutput(QPoint(-600, 1100), kClockSize, outputs);
        QCOMPARE(below.Output, 1);
        QCOMPARE(below.Margins, QPoint(1320, 1100));
    }

    void outputsOfOneRectangleTakeTheFirst() {
        const QVector<QRect> outputs{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)};
        QCOMPARE(PlaceOnOutput(QPoint(10, 10), kClockSize, outputs).Output, 0);
    }

    void noOutputsNoPlace() {
        const LayerPlacement none = PlaceOnOutput(QPoint(10, 10), kClockSize, {});
        QCOMPARE(none.Output, -1);
    }

    void ratioFromTheFractionalScaleFirst() {
        QCOMPARE(SurfacePixelRatio(180, 2), 1.5);
        QCOMPARE(SurfacePixelRatio(240, 1), 2.0);
        QCOMPARE(SurfacePixelRatio(120, 3), 1.0);
        QCOMPARE(DeviceSide(SurfacePixelRatio(150, 1)), 160);
    }

    void ratioFromTheOutputWithoutOne() {
        QCOMPARE(SurfacePixelRatio(0, 2), 2.0);
        QCOMPARE(SurfacePixelRatio(0, 1), 1.0);
        // A scale a compositor should not send still draws something.
        QCOMPARE(SurfacePixelRatio(0, 0), 1.0);
        QCOMPARE(SurfacePixelRatio(0, -3), 1.0);
        QCOMPARE(SurfacePixelRatio(90, 2), 1.0);
    }

    void wholeRatiosUseTheBufferScale() {
        const BufferLayout two = LayBuffer(256, kClockSize, true);
        QCOMPARE(two.BufferScale, 2);
        QVERIFY(!two.Viewport);
        const BufferLayout one = LayBuffer(128, kClockSize, false);
        QCOMPARE(one.BufferScale, 1);
        QVERIFY(!one.Viewport);
    }

    void fractionalRatiosNeedTheViewport() {
        const BufferLayout viewport = LayBuffer(192, kClockSize, true);
        QCOMPARE(viewport.BufferScale, 1);
        QVERIFY(viewport.Viewport);
        const BufferLayout none = LayBuffer(192, kClockSize, false);
        QCOMPARE(none.BufferScale, 1);
        QVERIFY(!none.Viewport);
        // Smaller than the surface: no whole scale shrinks it.
        QVERIFY(LayBuffer(64, kClockSize, true).Viewport);
        QVERIFY(!LayBuffer(64, 0, false).Viewport);
    }
};

QTEST_GUILESS_MAIN(LayerSurfaceRulesTest)
#include "test_layer_surface_rules.moc"
