// The image previews: switches, placement guides, picking and emptying images.
#include "common/profile/profile_file.h"
#include "customizer/form/paint_box.h"
#include "support/customizer_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using tikloom::PaintBox;

namespace {

// This is the grey expected where the veil of a disabled preview covers a white image. It is
// compared with Near's default tolerance of 12.
const QColor kVeilOverWhite = QColor(0x8F, 0x8F, 0x8F); // EE888888 over white, about

// A square image of one colour, written into the program folder.
void WriteImage(CustomizerFixture& f, const QString& relativePath, const QColor& colour,
                int side = 16) {
    // A 16 x 16 ARGB32 image is filled with one colour. mkpath creates any missing folders, such
    // as Themes, before the save, which must succeed.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = f.Folder() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(image.save(path));
}

// Converting to RGB32 removes alpha, so colour comparisons look only at red, green and blue.
QImage Grab(PaintBox* box) {
    return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Each channel must lie within the tolerance. For example, 143,143,143 against 150,140,143 passes
// at 12, but fails at 5 on red.
bool Near(QColor a, QColor b, int tolerance = 12) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// The four background box values are in theme units, and the previews draw them at a tenth. In the
// tests below a width of 1000 becomes 100 preview pixels, and a left of 300 becomes 30.
void SetBox(CustomizerFixture& f, int left, int top, int width, int height) {
    f.Find<QSpinBox>("txtBackgroundImageLeft")->setValue(left);
    f.Find<QSpinBox>("txtBackgroundImageTop")->setValue(top);
    f.Find<QSpinBox>("txtBackgroundImageWidth")->setValue(width);
    f.Find<QSpinBox>("txtBackgroundImageHeight")->setValue(height);
}

// Columns of row y whose colour is the image's (pure green).
QList<int> GreenColumns(const QImage& image, int y) {
    // A tolerance of 40 lets pixels softened by scaling at the image's edge still count as green.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (Near(image.pixelColor(x, y), Qt::green, 40))
            columns << x;
    return columns;
}

QList<int> GreenRows(const QImage& image, int x) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (Near(image.pixelColor(x, y), Qt::green, 40))
            rows << y;
    return rows;
}

} // namespace

class TestThemePreviews : public QObject {
    Q_OBJECT

private slots:
    // The mask image is written before the form is built, so the checked mask switch shows it
    // white at 64, 64 in the preview.
    void switchesVeilPreviewsAndDisableOpenButtons() {
        CustomizerFixture f;
        WriteImage(f, QStringLiteral("Themes/default_mask.png"), Qt::white);
        f.Form();
        auto* use = f.Find<QCheckBox>("chkUseMaskImage");
        auto* preview = f.Find<PaintBox>("pbMaskImage");
        auto* open = f.Find<QPushButton>("cmdMaskImageOpen");
        QVERIFY(use->isChecked());
        QVERIFY(preview->isEnabled());
        QVERIFY(open->isEnabled());
        QVERIFY(Near(Grab(preview).pixelColor(64, 64), Qt::white, 2));

        // Clicking at 4, 8 lands on the check box's indicator at its left edge. Unchecking the
        // switch disables the preview and its Open button, and veils the image grey.
        QTest::mouseClick(use, Qt::LeftButton, Qt::NoModifier, QPoint(4, 8));
        QVERIFY(!preview->isEnabled());
        QVERIFY(!open->isEnabled());
        QVERIFY(Near(Grab(preview).pixelColor(64, 64), kVeilOverWhite));

        // Hands: Lines greys the preview and its button, Image enables both.
        auto* hands = f.Find<PaintBox>("pbHandsImage");
        QVERIFY(f.Find<QRadioButton>("grpHandsTypeLines")->isChecked());
        QVERIFY(!hands->isEnabled());
        QVERIFY(!f.Find<QPushButton>("cmdHandsImageOpen")->isEnabled());
        QTest::mouseClick(f.Find<QRadioButton>("grpHandsTypeImage"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(4, 8));
        QVERIFY(hands->isEnabled());
        QVERIFY(f.Find<QPushButton>("cmdHandsImageOpen")->isEnabled());
        // The background preview has no switch.
        QVERIFY(f.Find<QPushButton>("cmdBackgroundImageOpen")->isEnabled());
    }

    // A guide column is one where blue exceeds red by more than 40. The columns next to each guide
    // must show no such tint, which proves each guide is one pixel wide.
    void defaultPlacementGuides() {
        CustomizerFixture f;
        f.Form();
        const QImage image = Grab(f.Find<PaintBox>("pbBackgroundImage"));
        // Box 8, 8, 105 x 105: guides at 7 and 113 in both directions.
        const int y = 50; // a row where no horizontal guide runs
        for (const int x : {7, 113})
            QVERIFY2(image.pixelColor(x, y).blue() > image.pixelColor(x, y).red() + 40,
                     qPrintable(QStringLiteral("no guide at x=%1").arg(x)));
        for (const int x : {6, 8, 112, 114})
            QVERIFY2(qAbs(image.pixelColor(x, y).blue() - image.pixelColor(x, y).red()) < 10,
                     qPrintable(QStringLiteral("stray guide at x=%1").arg(x)));
        for (const int gy : {7, 113})
            QVERIFY(image.pixelColor(50, gy).blue() > image.pixelColor(50, gy).red() + 40);
    }

    // A left of 300 becomes 30 preview pixels. Guides sit at left - 1 and at left + width, as 7
    // and 113 do for the default 8, 8, 105 box. A width of 0 is taken as 1, so the guides land at
    // 29 and 31.
    void aZeroWidthCountsAsOnePixel() {
        CustomizerFixture f;
        f.Form();
        SetBox(f, 300, 80, 0, 1050);
        const QImage image = Grab(f.Find<PaintBox>("pbBackgroundImage"));
        const int y = 50;
        QVERIFY(image.pixelColor(29, y).blue() > image.pixelColor(29, y).red() + 40);
        QVERIFY(image.pixelColor(31, y).blue() > image.pixelColor(31, y).red() + 40);
    }

    // The box is 100 x 50 preview pixels at 10, 40. Kept aspect ratio scales the square image to
    // cover the box at 100 x 100, centred vertically, so its top is 40 + (50 - 100) / 2 = 15.
    // Unchecking the switch stretches it to 100 x 50, starting at row 40.
    void keptAspectRatioCoversTheBox() {
        CustomizerFixture f;
        WriteImage(f, QStringLiteral("Themes/square.png"), Qt::green);
        f.WriteTheme(QStringLiteral("sq"), "[Background]\nImageFile=Themes\\square.png\n");
        f.WriteSettings("[Theme]\nFileName=sq.tkm\n");
        f.Form();
        auto* preview = f.Find<PaintBox>("pbBackgroundImage");
        // A box of 100 x 50 preview pixels at 10, 40.
        SetBox(f, 100, 400, 1000, 500);
        QImage image = Grab(preview);
        // Drawn 100 x 100, centred vertically: rows 15 to 114.
        QList<int> rows = GreenRows(image, 60);
        QVERIFY(rows.size() >= 98 && rows.size() <= 101);
        QVERIFY(qAbs(rows.first() - 15) <= 1);
        QVERIFY(qAbs(GreenColumns(image, 60).size() - 100) <= 2);

        QTest::mouseClick(f.Find<QCheckBox>("chkBackgroundKeepAspectRatio"), Qt::LeftButton,
                          Qt::NoModifier, QPoint(4, 8));
        image = Grab(preview);
        rows = GreenRows(image, 60);
        QVERIFY2(rows.size() >= 48 && rows.size() <= 51, qPrintable(QString::number(rows.size())));
        QVERIFY(qAbs(rows.first() - 40) <= 1);
    }

    // A picked file inside the program folder is stored relative to that folder with backslashes,
    // as "Themes\inside.png", and the preview shows it green.
    void pickingImagesStoresRelativeOrFullPaths() {
        CustomizerFixture f;
        WriteImage(f, QStringLiteral("Themes/inside.png"), Qt::green);
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.path() + QStringLiteral("/outside.png");
        QImage(4, 4, QImage::Format_ARGB32).save(outside);
        f.Form();

        f.NextImageFile = f.Folder() + QStringLiteral("Themes/inside.png");
        f.Find<QPushButton>("cmdBackgroundImageOpen")->click();
        QCOMPARE(f.Find<PaintBox>("pbBackgroundImage")->ImagePath(),
                 QStringLiteral("Themes\\inside.png"));
        QVERIFY(
            Near(Grab(f.Find<PaintBox>("pbBackgroundImage")).pixelColor(60, 60), Qt::green, 40));

        f.NextImageFile = outside;
        f.Find<QPushButton>("cmdMaskImageOpen")->click();
        // A file outside the program folder keeps its full path, as the system writes it.
        QCOMPARE(f.Find<PaintBox>("pbMaskImage")->ImagePath(), QDir::toNativeSeparators(outside));

        // A cancelled dialog changes nothing.
        f.NextImageFile.clear();
        f.Find<QPushButton>("cmdMaskImageOpen")->click();
        // A file outside the program folder keeps its full path, as the system writes it.
        QCOMPARE(f.Find<PaintBox>("pbMaskImage")->ImagePath(), QDir::toNativeSeparators(outside));
    }

    // Double-clicking the mask preview empties its path and beeps once. A save then writes
    // MaskFile with an empty value; a missing key would have read back as "<absent>".
    void doubleClickEmptiesTheSlot() {
        CustomizerFixture f;
        f.WriteTheme(QStringLiteral("m"), "");
        f.WriteSettings("[Theme]\nFileName=m.tkm\n");
        f.Form();
        // The double-click lands on the preview and reaches the panel around it.
        QTest::mouseDClick(f.Find<PaintBox>("pbMaskImage"), Qt::LeftButton, Qt::NoModifier,
                           QPoint(60, 60));
        QCOMPARE(f.Find<PaintBox>("pbMaskImage")->ImagePath(), QString());
        QCOMPARE(f.Beeps, 1);
        f.Find<QPushButton>("cmdSaveTheme")->click();
        QCOMPARE(tikloom::ReadProfileString(f.ThemePath(QStringLiteral("m")),
                                            QStringLiteral("Background"),
                                            QStringLiteral("MaskFile"), QStringLiteral("<absent>"),
                                            tikloom::kCustomizerTextCapacity),
                 QString());
    }
};

QTEST_MAIN(TestThemePreviews)
#include "test_theme_previews.moc"
