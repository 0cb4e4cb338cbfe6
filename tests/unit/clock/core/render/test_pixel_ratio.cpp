// The clock drawn at a device pixel ratio: buffer sizes, hands where they
// are at ratio 1, edges as sharp as the device allows, @2x theme images, and
// a change of ratio.

#include "clock/core/render/face_renderer.h"
#include "clock/core/render/time_renderer.h"
#include "clock/core/theme/load_theme.h"
#include "clock/core/theme/theme_loader.h"
#include "common/density_image.h"

#include "unit/clock/core/support/render_test_support.h"

#include <QtTest>
#include <cmath>

using namespace tikloom;
using namespace tikloom::test;

namespace {

// The pivot lies on a pixel centre, so a hand pointing straight up runs along column 64.
constexpr float kCentre = 64.5f;
// These colours have no alpha byte. They are compared with pixels only after the pixels are masked
// with 0xFFFFFF.
constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kGreen = 0x00FF00u;
constexpr uint32_t kBlue = 0x0000FFu;
constexpr uint32_t kBlack = 0x000000u;

// Each hand gets its own opaque colour, so the tests can tell one hand's pixels from another's.
// The second hand is switched on.
ThemeModel LineHandsTheme() {
    ThemeModel theme = EmptyThemeModel();
    theme.CenterX = kCentre;
    theme.CenterY = kCentre;
    theme.HourHeadLength = 30.0f;
    theme.HourWidth = 3.0f;
    theme.HourColor = 0xFF000000u | kRed;
    theme.MinHeadLength = 45.0f;
    theme.MinWidth = 2.0f;
    theme.MinColor = 0xFF000000u | kGreen;
    theme.SecHeadLength = 48.0f;
    theme.SecWidth = 1.0f;
    theme.SecColor = 0xFF000000u | kBlue;
    theme.ShowSecHand = true;
    return theme;
}

// Black dots and numbers on nothing: their edges are all the picture has.
ThemeModel TicksAndNumbersTheme() {
    ThemeModel theme = EmptyThemeModel();
    theme.CenterX = kCentre;
    theme.CenterY = kCentre;
    theme.Radius = 56.0f;
    theme.NumberRadius = 0.8f;
    theme.ShowMajorTicks = theme.ShowMinorTicks = theme.ShowTickNumbers = true;
    theme.MajorTickSize = 4.0f;
    theme.MinorTickSize = 2.0f;
    theme.MajorTickColor = theme.MinorTickColor = theme.TickNumberColor = 0xFF000000u;
    theme.TickNumbersFontName = QStringLiteral("DejaVu Sans");
    theme.TickNumbersFontSize = 10.0f;
    return theme;
}

// Only the two buffers are replaced with buffers sized for the ratio. The theme and the rest of
// the state stay as they were.
void UseRatio(RenderBench& bench, double ratio) {
    bench.state.FaceBuffer = PixelBuffer(ratio);
    bench.state.FrameBuffer = PixelBuffer(ratio);
}

// This rectangle covers the buffer in device pixels: 256 by 256 at ratio 2.
QRect Whole(const PixelBuffer& buffer) {
    return QRect(0, 0, buffer.side(), buffer.side());
}

// Pixels neither empty nor fully covered, over those with any ink: the share
// of a shape's pixels that lie on a blurred edge.
double SoftEdgeShare(const QImage& image) {
    int partial = 0;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            inked += alpha > 0;
            partial += alpha > 0 && alpha < 255;
        }
    }
    // A picture with no ink counts as all soft edge (1.0). At ratio 2 that makes the sharpness
    // comparison fail instead of passing by accident.
    return inked == 0 ? 1.0 : static_cast<double>(partial) / inked;
}

// How far along the direction from the pivot the solid part of a drawing
// reaches (pixel centres of alpha at least one half).
double Reach(const PixelBuffer& buffer, const QPointF& pivot, const QPointF& direction) {
    // Starting at 0 means that pixels behind the pivot never count. The result is a distance in
    // pixels only when direction is a unit vector.
    double farthest = 0;
    for (int y = 0; y < buffer.side(); ++y) {
        for (int x = 0; x < buffer.side(); ++x) {
            if (AlphaAt(buffer, x, y) >= 128) {
                const QPointF offset = QPointF(x + 0.5, y + 0.5) - pivot;
                farthest = std::max(farthest, QPointF::dotProduct(offset, direction));
            }
        }
    }
    return farthest;
}

// The centre is taken in device pixels, (64, 64) at ratio 1 and (128, 128) at ratio 2, with alpha
// stripped.
uint32_t CentrePixel(const PixelBuffer& buffer) {
    return PixelAt(buffer, buffer.side() / 2, buffer.side() / 2) & 0xFFFFFFu;
}

} // namespace

class PixelRatioTest : public QObject {
    Q_OBJECT

private slots:
    // The side is 128 times the ratio, never less than 64 and capped at 2048, as the 1000.0 case
    // shows. A NaN ratio falls back to 128.
    void buffersHold128TimesTheRatioPixelsPerSide() {
        QCOMPARE(DeviceSide(1.0), 128);
        QCOMPARE(DeviceSide(1.25), 160);
        QCOMPARE(DeviceSide(1.5), 192);
        QCOMPARE(DeviceSide(2.0), 256);
        // Half the pixels for the smallest clock, none below; nothing from a
        // ratio that is not a number.
        QCOMPARE(DeviceSide(0.5), 64);
        QCOMPARE(DeviceSide(0.75), 96);
        QCOMPARE(DeviceSide(0.1), 64);
        QCOMPARE(DeviceSide(std::nan("")), 128);
        QCOMPARE(DeviceSide(1000.0), 2048);

        const PixelBuffer dense(2.0);
        QCOMPARE(dense.image().size(), QSize(256, 256));
        QCOMPARE(dense.ratio(), 2.0);
        QCOMPARE(PixelBuffer().ratio(), 1.0);
        for (int i = 0; i < dense.pixelCount(); ++i) {
            QCOMPARE(dense.bits()[i], 0u);
        }
    }

    // CopyPixels resizes the 128-pixel target to the source's 192 pixels per side before copying,
    // so the source's last pixel lands in the target's last pixel.
    void copyingGivesTheTargetTheSourcesSize() {
        PixelBuffer source(1.5);
        source.bits()[source.pixelCount() - 1] = 0xFF123456u;
        PixelBuffer target;
        CopyPixels(target, source);
        QCOMPARE(target.side(), 192);
        QCOMPARE(target.bits()[target.pixelCount() - 1], 0xFF123456u);
    }

    void handsAgreeWithRatioOneWithinADevicePixel_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    // For each colour, only the matching hand keeps its colour. The other two are set to 0 before
    // both benches draw the same two times.
    void handsAgreeWithRatioOneWithinADevicePixel() {
        QFETCH(double, ratio);
        // One hand at a time, so that no hand hides part of another.
        for (uint32_t colour : {kRed, kGreen, kBlue}) {
            ThemeModel theme = LineHandsTheme();
            for (uint32_t* hand : {&theme.HourColor, &theme.MinColor, &theme.SecColor}) {
                if ((*hand & 0xFFFFFFu) != colour) {
                    *hand = 0;
                }
            }
            RenderBench plain;
            RenderBench dense;
            plain.state.Theme = dense.state.Theme = theme;
            UseRatio(dense, ratio);
            for (const ClockTime& time : {MakeTime(10, 8, 37), MakeTime(3, 47, 12)}) {
                plain.DrawAt(time);
                dense.DrawAt(time);
                const Coverage one = CoverageOf(plain.state.FrameBuffer, QRect(0, 0, 128, 128));
                const Coverage many =
                    CoverageOf(dense.state.FrameBuffer, Whole(dense.state.FrameBuffer));
                // The plain hand must have drawn something before its centroid can give the hand's
                // axis.
                QVERIFY(one.area > 0);
                // The same line: the dense hand's middle lies within a device
                // pixel of the plain hand's axis scaled up...
                const QPointF centre = QPointF(kCentre, kCentre);
                // The axis points from the pivot to the plain hand's ink centroid. Dividing by its
                // length makes a unit direction.
                const QPointF axis = one.centroid - centre;
                const QPointF unit = axis / std::hypot(axis.x(), axis.y());
                // At ratio 2 the dense pivot is at (129, 129), the logical pivot scaled up.
                const QPointF fromPivot = many.centroid - centre * ratio;
                // This two-dimensional cross product is the signed distance, in device pixels, of
                // the dense centroid from the line through the dense pivot along unit.
                const double aside = fromPivot.x() * unit.y() - fromPivot.y() * unit.x();
                QVERIFY2(std::fabs(aside) <= 1.0,
                         qPrintable(QStringLiteral("colour %1 %2 device pixels aside")
                                        .arg(colour, 6, 16, QLatin1Char('0'))
                                        .arg(aside)));
                // ...and it reaches as far, within a pixel of the plain render.
                const double tipOne = Reach(plain.state.FrameBuffer, centre, unit);
                // The tolerance of ratio device pixels equals one logical pixel, for example 2
                // device pixels at ratio 2.
                const double tipMany = Reach(dense.state.FrameBuffer, centre * ratio, unit);
                QVERIFY2(std::fabs(tipMany - tipOne * ratio) <= ratio,
                         qPrintable(QStringLiteral("colour %1 reaches %2, plain %3")
                                        .arg(colour, 6, 16, QLatin1Char('0'))
                                        .arg(tipMany)
                                        .arg(tipOne)));
                // Same size: the area grows with the square of the ratio.
                // Thin lines at ratio 1 come out a little faint (a fifth
                // less ink for the one-pixel second hand).
                const double grown = many.area / (one.area * ratio * ratio);
                // At ratio 1.5 the dense area should be about 2.25 times the plain area. The 25%
                // margin allows for the faint thin lines at ratio 1.
                QVERIFY2(std::fabs(grown - 1.0) < 0.25,
                         qPrintable(QStringLiteral("colour %1 area grown %2 times as expected")
                                        .arg(colour, 6, 16, QLatin1Char('0'))
                                        .arg(grown)));
            }
        }
    }

    // The plain face is smoothly enlarged to 256 pixels and compared with a face drawn directly at
    // ratio 2.
    void ticksAndNumbersHaveSharpEdgesAtRatioTwo() {
        RenderBench plain;
        RenderBench dense;
        plain.state.Theme = dense.state.Theme = TicksAndNumbersTheme();
        UseRatio(dense, 2.0);
        BuildFace(plain.state);
        BuildFace(dense.state);
        const QImage enlarged = plain.state.FaceBuffer.image().scaled(
            256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage& native = dense.state.FaceBuffer.image();

        // The same ink, so the comparison is of edges alone.
        const Coverage inkOne = CoverageOf(plain.state.FaceBuffer, QRect(0, 0, 128, 128));
        const Coverage inkTwo = CoverageOf(dense.state.FaceBuffer, Whole(dense.state.FaceBuffer));
        // The amounts of ink must agree within 15% once the four-fold area is taken into account.
        // Otherwise a difference in soft-edge share could come from different shapes.
        QVERIFY(std::fabs(inkTwo.area / (4 * inkOne.area) - 1.0) < 0.15);

        const double softNative = SoftEdgeShare(native);
        const double softEnlarged = SoftEdgeShare(enlarged);
        // Drawing directly must leave less than 70% of the enlarged image's share of pixels on
        // partial-alpha edges.
        QVERIFY2(softNative < 0.7 * softEnlarged,
                 qPrintable(QStringLiteral("soft edge share %1 drawn, %2 enlarged")
                                .arg(softNative)
                                .arg(softEnlarged)));
    }

    // Smoothing is off and the second hand points up at 0:00:00. With the pivot at x 64.5 and
    // width 1, the hand covers exactly column 64. Row 30 lies 34.5 pixels above the pivot, inside
    // the 48-pixel head.
    void ratioOneIsUnscaled() {
        // A one-pixel-wide opaque line on a pixel column stays one pixel wide.
        RenderBench bench;
        bench.state.Theme = LineHandsTheme();
        bench.state.HighQualitySmoothing = false;
        bench.DrawAt(MakeTime(0, 0, 0));
        QVERIFY(IsOpaque(bench.state.FrameBuffer, 64, 30, kBlue));
        QCOMPARE(AlphaAt(bench.state.FrameBuffer, 66, 30), 0);
    }

    // The @2x goes before the file name's last suffix. A dot in a folder name is ignored, a
    // leading dot does not count as a suffix, and only the final ".png" of x.tar.png counts.
    void doubleDensityNames() {
        QCOMPARE(DoubleDensityName(QStringLiteral("/a/Themes/dial.png")),
                 QStringLiteral("/a/Themes/dial@2x.png"));
        QCOMPARE(DoubleDensityName(QStringLiteral("/a.b/dial")), QStringLiteral("/a.b/dial@2x"));
        QCOMPARE(DoubleDensityName(QStringLiteral("/a/.hidden")), QStringLiteral("/a/.hidden@2x"));
        QCOMPARE(DoubleDensityName(QStringLiteral("x.tar.png")), QStringLiteral("x.tar@2x.png"));
    }

    // The plain image is red and 64 pixels wide, and the @2x image is blue and 128 pixels wide.
    // Both ratio 1.25 and ratio 2 pick the blue one, so any ratio above 1 selects the @2x file.
    void doubleDensityImagesArePickedAboveRatioOne() {
        RenderBench bench;
        ThemeModel theme = EmptyThemeModel();
        theme.ImageFile =
            bench.AddImage(QStringLiteral("dial.png"), SolidImage(64, 64, 0xFFFF0000));
        bench.AddImage(QStringLiteral("dial@2x.png"), SolidImage(128, 128, 0xFF0000FF));
        theme.ImageWidth = theme.ImageHeight = 128;
        theme.ImageFolders = {bench.state.Layout.ProgramFolder};
        bench.state.Theme = theme;

        BuildFace(bench.state);
        QCOMPARE(CentrePixel(bench.state.FaceBuffer), kRed);
        for (double ratio : {1.25, 2.0}) {
            UseRatio(bench, ratio);
            BuildFace(bench.state);
            QCOMPARE(CentrePixel(bench.state.FaceBuffer), kBlue);
        }
    }

    // The 16-pixel image is stretched to 128 logical pixels, which is 256 device pixels at ratio
    // 2. Device x 20 is deep in the red half and x 235 deep in the green half.
    void aThemeWithoutDoubleDensityImagesIsScaledUp() {
        RenderBench bench;
        ThemeModel theme = EmptyThemeModel();
        // Left half red, right half green: both halves fill their side at ratio 2.
        QImage halves = SolidImage(16, 16, 0xFFFF0000);
        for (int y = 0; y < 16; ++y) {
            for (int x = 8; x < 16; ++x) {
                halves.setPixel(x, y, 0xFF00FF00);
            }
        }
        theme.ImageFile = bench.AddImage(QStringLiteral("halves.png"), halves);
        theme.ImageLeft = theme.ImageTop = 0;
        theme.ImageWidth = theme.ImageHeight = 128;
        theme.ImageFolders = {bench.state.Layout.ProgramFolder};
        bench.state.Theme = theme;
        UseRatio(bench, 2.0);
        BuildFace(bench.state);
        QCOMPARE(PixelAt(bench.state.FaceBuffer, 20, 128) & 0xFFFFFFu, kRed);
        QCOMPARE(PixelAt(bench.state.FaceBuffer, 235, 128) & 0xFFFFFFu, kGreen);
        // Smoothly: colours blend across the middle.
        const uint32_t middle = PixelAt(bench.state.FaceBuffer, 128, 128);
        QVERIFY((middle & 0xFF0000u) != 0 && (middle & 0x00FF00u) != 0);
    }

    // The black background is opaque everywhere, so only the mask can make a pixel transparent.
    // Device pixel (101, 101) is cut while its neighbour (100, 101) stays opaque black, which
    // shows that the @2x mask is applied pixel for pixel at device resolution.
    void doubleDensityMaskCutsAtDeviceResolution() {
        RenderBench bench;
        ThemeModel theme = EmptyThemeModel();
        theme.BackgroundColor = 0xFF000000u;
        theme.UseMaskImage = true;
        // The plain mask shows everything; the @2x one hides one device pixel.
        theme.MaskFile =
            bench.AddImage(QStringLiteral("mask.png"), SolidImage(128, 128, 0xFFFF0000));
        QImage dense = SolidImage(256, 256, 0xFFFF0000);
        dense.setPixel(101, 101, 0xFF000000);
        bench.AddImage(QStringLiteral("mask@2x.png"), dense);
        theme.ImageFolders = {bench.state.Layout.ProgramFolder};
        bench.state.Theme = theme;
        UseRatio(bench, 2.0);
        BuildFace(bench.state);
        QCOMPARE(AlphaAt(bench.state.FaceBuffer, 101, 101), 0);
        QCOMPARE(AlphaAt(bench.state.FaceBuffer, 100, 101), 255);
        QCOMPARE(PixelAt(bench.state.FaceBuffer, 100, 101) & 0xFFFFFFu, kBlack);
    }

    // The theme file uses CRLF line endings and a backslash path. Loading without a ratio gives
    // the 30-pixel image, and loading at ratio 2.0 gives the blue 60-pixel @2x image.
    void handsImageComesFromItsDoubleDensityFile() {
        RenderBench bench;
        QDir(bench.state.Layout.ProgramFolder).mkdir(QStringLiteral("Themes"));
        bench.AddImage(QStringLiteral("Themes/hands.png"), SolidImage(30, 30, 0xFFFF0000));
        bench.AddImage(QStringLiteral("Themes/hands@2x.png"), SolidImage(60, 60, 0xFF0000FF));
        const QString themeFile = bench.state.Layout.ProgramFolder + QStringLiteral("Themes/t.tkm");
        QFile file(themeFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Options]\r\nHandsImage=Themes\\hands.png\r\n");
        file.close();

        ThemeModel model;
        LoadThemeModelFromFile(bench.state.Layout.ProgramFolder, themeFile, model);
        QCOMPARE(model.HandsImageCache.size(), QSize(30, 30));
        LoadThemeModelFromFile(bench.state.Layout.ProgramFolder, themeFile, model, 2.0);
        QCOMPARE(model.HandsImageCache.size(), QSize(60, 60));
        QCOMPARE(model.HandsImageCache.pixel(5, 5), 0xFF0000FFu);
    }

    void aChangeOfRatioRedrawsForTheNewScreen() {
        RenderBench bench;
        QDir(bench.state.Layout.ProgramFolder).mkdir(QStringLiteral("Themes"));
        LoadTheme(bench.state);
        const int framesBefore = bench.presenter.FrameCount();
        // The bench starts at ratio 1. Asking for 1.0 again reports no change and presents no
        // frame.
        QVERIFY(!UsePixelRatio(bench.state, 1.0));
        QCOMPARE(bench.presenter.FrameCount(), framesBefore);

        // A real change reports true, rebuilds the face at 256 pixels and presents at least one
        // frame of the new size.
        QVERIFY(UsePixelRatio(bench.state, 2.0));
        QCOMPARE(bench.state.FaceBuffer.side(), 256);
        QCOMPARE(bench.presenter.LastFrame().size(), QSize(256, 256));
        QVERIFY(bench.presenter.FrameCount() > framesBefore);

        QVERIFY(UsePixelRatio(bench.state, 1.0));
        QCOMPARE(bench.presenter.LastFrame().size(), QSize(128, 128));
    }
};

QTEST_MAIN(PixelRatioTest)
#include "test_pixel_ratio.moc"
