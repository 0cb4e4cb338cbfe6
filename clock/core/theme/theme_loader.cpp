/*
 * Fills a ThemeModel from one theme file through ThemeFileReader, which wraps profile-file reads
 * on a single path. LoadThemeModelFromFile runs a fixed sequence: it reads the image paths, finds
 * the image folders for that theme file, decodes the hands image at the given pixel ratio, then
 * reads dimensions, colours and fonts, flags, caption and transparency, and clamps the geometry
 * last. LoadThemeModel first finds the theme named under Theme/FileName in the settings file. A
 * key the file lacks takes the default written beside its read, and each field of the model is
 * overwritten; no failure is reported to the caller.
 */
#include "clock/core/theme/theme_loader.h"

#include "clock/core/caption/caption_locale.h"
#include "clock/core/settings.h"
#include "clock/core/theme/image_decoding.h"
#include "clock/core/theme/theme_bounds.h"
#include "common/density_image.h"
#include "common/profile/profile_file.h"

#include <algorithm>
#include <cmath>

namespace tikloom {

namespace {

// Used when the settings file names no theme.
const QString kDefaultThemeFileName = QStringLiteral("default.tkm");

// Stored dimensions and font sizes are integers in tenths; alpha runs from 0 to kMaxAlpha.
constexpr float kTenths = 10.0f;
constexpr float kPercent = 100.0f;
constexpr double kPercentToAlpha = 2.55;
constexpr int kMaxAlpha = 255;

// Parses the clock's integer rule from text: optional sign, decimal digits up
// to the first other character, modulo 2^32, then taken as signed.
int32_t ClockIntegerFromText(const QString& text) {
    // Leading whitespace is skipped; "  -12abc" gives -12, and "", "+" or "abc" give 0.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
         ++i) {
        // Unsigned arithmetic wraps instead of overflowing, so "4294967296" comes out as 0.
        value = value * 10u + static_cast<uint32_t>(text.at(i).unicode() - u'0');
    }
    // Negating in unsigned avoids signed overflow; values above 2^31-1 come out negative, so
    // "3000000000" gives -1294967296.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// Reads one theme file with the clock's rules.
class ThemeFileReader {
public:
    explicit ThemeFileReader(QString file) : file_(std::move(file)) {}

    // The capacity is passed on to the profile reader unchanged; face names and clock text use
    // their own capacities.
    QString Text(const QString& section, const QString& key, const QString& def,
                 int capacity = kPathCapacity) const {
        return ReadProfileString(file_, section, key, def, capacity);
    }

    // Numbers the editor writes as unsigned are taken as signed 32-bit values,
    // so a hand-written "-5" means -5 and not four billion.
    int32_t Integer(const QString& section, const QString& key, int32_t def) const {
        // The default goes through uint32_t and back, so a negative default such as -1 returns as
        // -1.
        return static_cast<int32_t>(
            ReadProfileIntClock(file_, section, key, static_cast<uint32_t>(def)));
    }

    // Read as text, then converted: present but empty gives 0.
    int32_t IntegerFromText(const QString& section, const QString& key, const QString& def) const {
        // Text after the digits is ignored: "12px" gives 12.
        return ClockIntegerFromText(Text(section, key, def, kClockTextCapacity));
    }

    uint32_t Colour(const QString& key, uint32_t def) const {
        // Kept unsigned, so a full 32-bit value such as 0xFFDD0000 keeps its bits.
        return ReadProfileIntClock(file_, QStringLiteral("Color"), key, def);
    }

    bool Flag(const QString& key, bool def) const {
        // Any non-zero value counts as true, not only 1.
        return ReadProfileIntClock(file_, QStringLiteral("Options"), key, def ? 1u : 0u) != 0;
    }

private:
    QString file_;
};

// 480 gives 48.0.
float Tenths(int32_t value) {
    return static_cast<float>(value) / kTenths;
}

// A percentage of a length: PercentOf(65, 48.0) is 31.2.
float PercentOf(int32_t value, float whole) {
    return static_cast<float>(value) / kPercent * whole;
}

// The paths are stored as read and resolved against the theme's image folders later; only the
// hands image is decoded in this file.
void ReadImagePaths(const ThemeFileReader& theme, ThemeModel& model) {
    const QString background = QStringLiteral("Background");
    model.ImageFile =
        theme.Text(background, QStringLiteral("ImageFile"), QStringLiteral("Themes\\default.png"));
    model.MaskFile = theme.Text(background, QStringLiteral("MaskFile"),
                                QStringLiteral("Themes\\default_mask.png"));
    model.OverlayFile = theme.Text(background, QStringLiteral("OverlayFile"),
                                   QStringLiteral("Themes\\default_overlay.png"));
    model.HandsImage = theme.Text(QStringLiteral("Options"), QStringLiteral("HandsImage"),
                                  QStringLiteral("Themes\\default_hands.png"));
}

void DecodeHandsImage(double ratio, ThemeModel& model) {
    // Cleared first, so an empty name or a failed decode leaves a null image rather than the
    // previous theme's.
    model.HandsImageCache = QImage();
    if (model.HandsImage.isEmpty()) {
        return;
    }
    // The name is resolved against model.ImageFolders, which must already be set, then mapped to a
    // path for the screen's pixel ratio.
    QImage image = DecodeImageFile(
        DensityImagePath(ResolveImagePath(model.ImageFolders, model.HandsImage), ratio));
    // Drawn once a second under a rotation: keep it in the drawing format.
    if (!image.isNull()) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    model.HandsImageCache = image;
}

// The 24 Dimension keys, in file order; Radius comes before the hand lengths
// that are percentages of it.
void ReadDimensions(const ThemeFileReader& theme, ThemeModel& model) {
    const QString dimension = QStringLiteral("Dimension");
    auto tenths = [&](const char* key, int32_t def) {
        return Tenths(theme.Integer(dimension, QLatin1String(key), def));
    };
    auto tenthsFromText = [&](const char* key, const char* def) {
        return Tenths(theme.IntegerFromText(dimension, QLatin1String(key), QLatin1String(def)));
    };
    auto ofRadius = [&](const char* key, int32_t def) {
        // This reads model.Radius at the moment of the call, so the head and tail lengths use the
        // Radius just read.
        return PercentOf(theme.Integer(dimension, QLatin1String(key), def), model.Radius);
    };

    model.CenterX = tenths("CenterX", 600);
    model.CenterY = tenths("CenterY", 600);
    model.Radius = tenths("Radius", 480);
    // Read as text: "-35" gives -3.5, and a present but empty value gives 0.
    model.CaptionX = tenthsFromText("CaptionX", "0");
    model.CaptionY = tenthsFromText("CaptionY", "260");
    // A plain percentage rather than tenths: 82 becomes the fraction 0.82.
    model.NumberRadius =
        static_cast<float>(theme.Integer(dimension, QStringLiteral("NumberRadius"), 82)) / kPercent;
    model.MajorTickSize = tenths("MajorTickSize", 30);
    model.MinorTickSize = tenths("MinorTickSize", 16);
    model.ImageLeft = tenths("ImageLeft", 80);
    model.ImageTop = tenths("ImageTop", 80);
    model.ImageWidth = tenths("ImageWidth", 1050);
    model.ImageHeight = tenths("ImageHeight", 1050);
    model.SecWidth = tenths("SecWidth", 10);
    // With the default Radius of 48.0, 100 percent gives a 48.0 head length.
    model.SecHeadLength = ofRadius("SecHeadLength", 100);
    model.SecTailLength = ofRadius("SecTailLength", 20);
    model.MinWidth = tenths("MinWidth", 20);
    model.MinHeadLength = ofRadius("MinHeadLength", 100);
    model.MinTailLength = ofRadius("MinTailLength", 12);
    model.HourWidth = tenths("HourWidth", 30);
    model.HourHeadLength = ofRadius("HourHeadLength", 65);
    model.HourTailLength = ofRadius("HourTailLength", 12);
    model.ShadowThickness = tenths("ShadowThickness", 15);
    model.ShadowOffsetX = tenthsFromText("ShadowOffsetX", "0");
    model.ShadowOffsetY = tenthsFromText("ShadowOffsetY", "10");
}

void ReadColoursAndFonts(const ThemeFileReader& theme, ThemeModel& model) {
    // Colours are read from the Color section with these defaults.
    model.SecColor = theme.Colour(QStringLiteral("SecColor"), 0xFFDD0000u);
    model.MinColor = theme.Colour(QStringLiteral("MinColor"), 0xFF111111u);
    model.HourColor = theme.Colour(QStringLiteral("HourColor"), 0xFF444444u);
    model.CaptionColor = theme.Colour(QStringLiteral("CaptionColor"), 0xFF444444u);
    model.TickNumberColor = theme.Colour(QStringLiteral("TickNumberColor"), 0xFF444444u);
    model.MajorTickColor = theme.Colour(QStringLiteral("MajorTickColor"), 0xFF444444u);
    model.MinorTickColor = theme.Colour(QStringLiteral("MinorTickColor"), 0xFF444444u);
    model.BackgroundColor = theme.Colour(QStringLiteral("BackgroundColor"), 0x00FFFFFFu);
    model.ShadowColor = theme.Colour(QStringLiteral("ShadowColor"), 0x66000000u);

    const QString font = QStringLiteral("Font");
    const QString defaultFace = QStringLiteral("Georgia");
    // Face names are read with their own capacity, not the path capacity.
    model.CaptionFontName =
        theme.Text(font, QStringLiteral("CaptionFontName"), defaultFace, kFaceNameCapacity);
    model.TickNumbersFontName =
        theme.Text(font, QStringLiteral("TickNumbersFontName"), defaultFace, kFaceNameCapacity);
    // Font sizes are in tenths of a point: 80 gives 8.0.
    model.CaptionFontSize = Tenths(theme.Integer(font, QStringLiteral("CaptionFontSize"), 80));
    model.TickNumbersFontSize =
        Tenths(theme.Integer(font, QStringLiteral("TickNumbersFontSize"), 80));
}

void ReadFlags(const ThemeFileReader& theme, ThemeModel& model) {
    // Flags are read from the Options section; the shadow defaults differ per element.
    model.ShowSecHand = theme.Flag(QStringLiteral("ShowSecHand"), true);
    model.ShowMajorTicks = theme.Flag(QStringLiteral("ShowMajorTicks"), true);
    model.ShowMinorTicks = theme.Flag(QStringLiteral("ShowMinorTicks"), true);
    model.ShowTickNumbers = theme.Flag(QStringLiteral("ShowTickNumbers"), true);
    model.ShowCaption = theme.Flag(QStringLiteral("ShowCaption"), true);
    model.KeepImageAspectRatio = theme.Flag(QStringLiteral("KeepImageAspectRatio"), true);
    model.ShowSecShadow = theme.Flag(QStringLiteral("ShowSecShadow"), true);
    model.ShowMinShadow = theme.Flag(QStringLiteral("ShowMinShadow"), false);
    model.ShowHourShadow = theme.Flag(QStringLiteral("ShowHourShadow"), false);
    model.ShowMajorTickShadow = theme.Flag(QStringLiteral("ShowMajorTickShadow"), false);
    model.ShowMinorTickShadow = theme.Flag(QStringLiteral("ShowMinorTickShadow"), false);
    model.UseHandsImage = theme.Flag(QStringLiteral("UseHandsImage"), false);
    model.UseMaskImage = theme.Flag(QStringLiteral("UseMaskImage"), true);
    model.UseOverlayImage = theme.Flag(QStringLiteral("UseOverlayImage"), true);
}

void ReadCaption(const ThemeFileReader& theme, ThemeModel& model) {
    const QString caption = QStringLiteral("Caption");
    // An unknown name keeps the locale in force; nothing is reported.
    model.CaptionLanguage =
        theme.Text(caption, QStringLiteral("Language"), QStringLiteral("english"));
    // Applied with the name exactly as read, before the format is read.
    ApplyCaptionLanguage(model.CaptionLanguage);
    // Only the escape "\n" in the stored text is turned into a line break.
    model.Format =
        ConvertCaptionFormat(theme.Text(caption, QStringLiteral("Format"), QStringLiteral("%p")));
}

void ReadTransparency(const ThemeFileReader& theme, ThemeModel& model) {
    const QString transparency = QStringLiteral("Transparency");
    // Min defaults to 20 percent and Max to 70 percent; both become alpha values.
    model.MinAlpha = OpacityPercentToAlpha(theme.Integer(transparency, QStringLiteral("Min"), 20));
    model.MaxAlpha = OpacityPercentToAlpha(theme.Integer(transparency, QStringLiteral("Max"), 70));
}

} // namespace

QString CurrentThemeFilePath(const ProgramLayout& layout) {
    // A missing settings key falls back to the default theme name, which FindThemeFile then
    // resolves.
    const QString fileName =
        ReadProfileString(SettingsFilePath(layout.SettingsFolder), QStringLiteral("Theme"),
                          QStringLiteral("FileName"), kDefaultThemeFileName, kPathCapacity);
    return FindThemeFile(layout, fileName);
}

void LoadThemeModel(const ProgramLayout& layout, ThemeModel& model, double ratio) {
    LoadThemeModelFromFile(layout, CurrentThemeFilePath(layout), model, ratio);
}

void LoadThemeModelFromFile(const ProgramLayout& layout, const QString& themeFile,
                            ThemeModel& model, double ratio) {
    // One reader serves every section of the one file.
    const ThemeFileReader theme(themeFile);
    ReadImagePaths(theme, model);
    // Must come before DecodeHandsImage, which resolves the hands image against these folders.
    model.ImageFolders = ImageFoldersFor(layout, themeFile);
    DecodeHandsImage(ratio, model);
    ReadDimensions(theme, model);
    ReadColoursAndFonts(theme, model);
    ReadFlags(theme, model);
    ReadCaption(theme, model);
    ReadTransparency(theme, model);
    // Clamping comes last, so both values read from the file and defaults are bounded.
    BoundThemeGeometry(model);
}

// Only a backslash followed by n is converted: "a\nb" becomes two lines. A trailing backslash, or
// a sequence such as "\t", is copied unchanged.
QString ConvertCaptionFormat(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size() &&
            text.at(i + 1) == QLatin1Char('n')) {
            result += QLatin1Char('\n');
            ++i;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

int OpacityPercentToAlpha(int32_t percent) {
    // The product is truncated, not rounded, so 50 percent gives 127. Computing in double keeps a
    // huge percentage from overflowing int before the clamp.
    const double alpha = std::trunc(static_cast<double>(percent) * kPercentToAlpha);
    // Out-of-range percentages clamp: -5 gives 0 and 200 gives 255.
    return static_cast<int>(std::clamp(alpha, 0.0, static_cast<double>(kMaxAlpha)));
}

} // namespace tikloom
