/*
 * Runs the render subcommand, which draws the clock for one given time as the clock in a program
 * folder would and saves the picture as a PNG. ParseRenderArguments fills RenderOptions, and each
 * value is then checked on its own. An AppState is filled from the folder's settings, overridden
 * by the options, and given a fixed LocalTime and a MemoryPresenter as its output. The theme is
 * loaded at the chosen scale, BuildFace draws, and either the face buffer or the presenter's last
 * frame is written. Bad arguments return 2 with the usage, a failed write returns 1, and success
 * returns 0.
 */
#include "tools/theme_render_command.h"

#include "clock/core/app_state.h"
#include "clock/core/render/face_renderer.h"
#include "clock/core/render/memory_presenter.h"
#include "clock/core/settings.h"
#include "clock/core/theme/theme_loader.h"
#include "clock/core/time/zone_time.h"
#include "tools/command_options.h"
#include "tools/tool_layout.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTime>
#include <cstdio>

namespace tikloom {

namespace {

// Returned by RenderUsage and printed after each usage error message.
const char kUsage[] =
    "usage: tikloom-theme render [--program-folder DIR] [THEME_FILE] --time HH:MM:SS\n"
    "                            [--date YYYY-MM-DD] [--scale RATIO] [--time-zone ZONE]\n"
    "                            [--caption FORMAT] [--face-only] -o OUT.png\n"
    "  --program-folder DIR  read tikloom.ini and the themes as the clock in DIR\n"
    "                        would (default: this program's own folder)\n"
    "  THEME_FILE            draw this theme instead of the current one\n"
    "  --time HH:MM:SS       the time shown, 24-hour (required)\n"
    "  --date YYYY-MM-DD     the date the caption shows (default: today)\n"
    "  --scale RATIO         the ratio to draw at, 0.5 to 8 (default 1): the clock's\n"
    "                        size (1.5 for 150%) times the screen's pixel ratio\n"
    "  --time-zone ZONE      draw the clock of that zone (an IANA name, as\n"
    "                        Asia/Tokyo): the time and date given are the local\n"
    "                        ones, shown as that zone's (default: the zone of\n"
    "                        tikloom.ini's [Window], else local time)\n"
    "  --caption FORMAT      the clock's own caption instead of the theme's\n"
    "  --face-only           the face without hands and caption\n"
    "  -o, --output OUT.png  the picture to write, 128 x 128 times the ratio (required)\n";
// A failed write is kept apart from usage mistakes so that callers can tell them by the exit
// status.
constexpr int kWriteError = 1;
constexpr int kUsageError = 2;
// The clock window's opacity does not belong to the picture.
constexpr int kOpaque = 255;
// The clock's size times the screen's pixel ratio: 0.5 (the smallest size on
// a plain screen) to 8; 1 is the design's 128 pixels.
constexpr double kSmallestScale = 0.5;
constexpr double kDefaultScale = 1.0;
// ParseScale accepts both bounds. At 8 the picture is 128 x 8 = 1024 pixels a side, and at 0.5 it
// is 64.
constexpr double kLargestScale = 8.0;

// A null field means the option was absent. For timeZone and caption, a given but empty value
// still overrides the setting, while null leaves it alone.
struct RenderOptions {
    QString programFolder;
    QString themeFile; // empty: the current theme of programFolder's tikloom.ini
    QString time;
    QString date; // empty: today
    QString output;
    QString scale;    // empty: 1
    QString timeZone; // null: [Window] TimeZone
    QString caption;  // null: [Window] Caption
    bool faceOnly = false;
};

int UsageError(const QString& message) {
    std::fprintf(stderr, "tikloom-theme render: %s\n%s", qPrintable(message), kUsage);
    return kUsageError;
}

// There is no "--" terminator here. Every argument starting with '-' must be a known option except
// "-" alone, which is taken as the theme file.
bool ParseRenderArguments(const QStringList& args, RenderOptions& options, QString& error) {
    const QString folderOption = QStringLiteral("--program-folder");
    const QString timeOption = QStringLiteral("--time");
    const QString dateOption = QStringLiteral("--date");
    const QString outputOption = QStringLiteral("--output");
    const QString scaleOption = QStringLiteral("--scale");
    const QString zoneOption = QStringLiteral("--time-zone");
    const QString captionOption = QStringLiteral("--caption");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        bool ok = true;
        if (IsOption(arg, folderOption)) {
            ok = TakeOptionValue(args, i, folderOption, options.programFolder, error);
        } else if (IsOption(arg, timeOption)) {
            ok = TakeOptionValue(args, i, timeOption, options.time, error);
        } else if (IsOption(arg, dateOption)) {
            ok = TakeOptionValue(args, i, dateOption, options.date, error);
        } else if (arg == QLatin1String("-o")) {
            ok = TakeOptionValue(args, i, arg, options.output, error);
        } else if (IsOption(arg, outputOption)) {
            ok = TakeOptionValue(args, i, outputOption, options.output, error);
        } else if (IsOption(arg, scaleOption)) {
            ok = TakeOptionValue(args, i, scaleOption, options.scale, error);
        } else if (IsOption(arg, zoneOption)) {
            ok = TakeOptionValue(args, i, zoneOption, options.timeZone, error);
        } else if (IsOption(arg, captionOption)) {
            ok = TakeOptionValue(args, i, captionOption, options.caption, error);
        } else if (arg == QLatin1String("--face-only")) {
            options.faceOnly = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
            error = QStringLiteral("unknown option %1").arg(arg);
            return false;
        } else if (!options.themeFile.isNull()) {
            error = QStringLiteral("more than one theme file: %1").arg(arg);
            return false;
        } else {
            options.themeFile = arg;
        }
        if (!ok) {
            return false;
        }
    }
    if (options.time.isNull()) {
        error = QStringLiteral("--time HH:MM:SS is required");
        return false;
    }
    // Checked with isEmpty rather than isNull, so an empty -o "" is refused as well.
    if (options.output.isEmpty()) {
        error = QStringLiteral("-o OUT.png is required");
        return false;
    }
    return true;
}

// "H:MM:SS" or "HH:MM:SS", 24-hour.
bool ParseTime(const QString& text, QTime& time) {
    // The hour may have one or two digits. QTime rejects hours above 23 and minutes or seconds
    // above 59, so "24:00:00" fails.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    time = QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return time.isValid();
}

bool ParseDate(const QString& text, QDate& date) {
    // The year 0000 passes the pattern but fails the year check below.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!pattern.match(text).hasMatch()) {
        return false;
    }
    date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date.year() >= 1;
}

// A device pixel ratio such as "2" or "1.5".
bool ParseScale(const QString& text, double& scale) {
    if (text.isNull()) {
        scale = kDefaultScale;
        return true;
    }
    bool ok = false;
    scale = text.toDouble(&ok);
    // The bounds are inclusive, so "0.5" and "8" pass while "0.4" and "8.5" fail.
    return ok && scale >= kSmallestScale && scale <= kLargestScale;
}

// Writes the picture with its alpha un-premultiplied, as PNG files keep it.
// Either the whole file lands or nothing does.
bool WritePng(const QImage& picture, const QString& path, QString& error) {
    // QSaveFile writes elsewhere and replaces the target only on commit, so an existing OUT.png
    // stays untouched after any failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // Converted to unpremultiplied ARGB32 first, since that is how a PNG stores alpha.
    if (!picture.convertToFormat(QImage::Format_ARGB32).save(&file, "PNG")) {
        error = QStringLiteral("could not encode the picture");
        // Discards the partly written data so that no file appears.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

const char* RenderUsage() {
    return kUsage;
}

int RunRenderCommand(const QStringList& args) {
    RenderOptions options;
    QString error;
    if (!ParseRenderArguments(args, options, error)) {
        return UsageError(error);
    }
    QTime time;
    if (!ParseTime(options.time, time)) {
        return UsageError(QStringLiteral("bad time \"%1\", expected HH:MM:SS").arg(options.time));
    }
    // Today is the default, and an explicit --date replaces it only once it parses.
    QDate date = QDate::currentDate();
    if (!options.date.isNull() && !ParseDate(options.date, date)) {
        return UsageError(QStringLiteral("bad date \"%1\", expected YYYY-MM-DD").arg(options.date));
    }
    double scale = kDefaultScale;
    if (!ParseScale(options.scale, scale)) {
        return UsageError(
            QStringLiteral("bad scale \"%1\", expected a ratio from 0.5 to 8").arg(options.scale));
    }
    AppState state;
    // Fills the folder layout. The usage text gives the program's own folder as the default for an
    // absent --program-folder.
    if (!ToolLayout(options.programFolder, state.Layout)) {
        return UsageError(QStringLiteral("no such folder: %1").arg(options.programFolder));
    }
    ReadSettings(state.Layout.SettingsFolder, false, state);
    // A zone given as an option replaces both the name and the zone read from the settings.
    if (!options.timeZone.isNull()) {
        state.TimeZoneName = options.timeZone;
        state.Zone = ClockZoneFromName(options.timeZone);
    }
    // A named zone that is not valid only warns. The choice below then falls back to ToClockTime,
    // so local time is drawn.
    if (!state.TimeZoneName.isEmpty() && !state.Zone.isValid()) {
        std::fprintf(stderr, "tikloom-theme render: unknown time zone %s, drawing local time\n",
                     qPrintable(state.TimeZoneName));
    }
    if (!options.caption.isNull())
        state.CaptionFormat = options.caption;
    // The local time given, as the zone's clock shows that instant.
    const ClockTime shown = state.Zone.isValid()
                                ? ZoneTimeAt(state.Zone, QDateTime(date, time).toMSecsSinceEpoch())
                                : ToClockTime(date, time);
    // Every draw asks LocalTime and always gets this one value, so the picture cannot drift to the
    // real time.
    state.LocalTime = [shown] { return shown; };
    // Frames go to memory rather than to a window, and LastFrame later returns the finished
    // picture.
    MemoryPresenter presenter;
    state.Output = &presenter;
    // Full opacity, so the window's transparency setting never fades the saved picture.
    state.CurrentAlpha = kOpaque;
    // Both buffers share the ratio, so the picture is 128 x 128 times the scale.
    state.FaceBuffer = PixelBuffer(scale);
    state.FrameBuffer = PixelBuffer(scale);

    // The clock's theme load, from the given file when there is one.
    if (options.themeFile.isEmpty()) {
        // With no theme file given, the current theme from the folder's settings is loaded.
        LoadThemeModel(state.Layout, state.Theme, scale);
    } else {
        // A missing file only warns, and LoadThemeModelFromFile is still called, which, as the
        // message says, draws the defaults.
        if (!QFileInfo(options.themeFile).isFile()) {
            std::fprintf(stderr, "tikloom-theme render: %s not found, drawing the defaults\n",
                         qPrintable(options.themeFile));
        }
        LoadThemeModelFromFile(state.Layout, options.themeFile, state.Theme, scale);
    }
    // The caption language comes from the theme just loaded and must be applied before BuildFace
    // draws the caption.
    state.Caption.ApplyLanguage(state.Theme.CaptionLanguage);
    BuildFace(state);

    // --face-only takes the face buffer, which the usage text describes as the face without hands
    // and caption. Otherwise the presenter's last full frame is used.
    const QImage& picture = options.faceOnly ? state.FaceBuffer.image() : presenter.LastFrame();
    if (!WritePng(picture, options.output, error)) {
        std::fprintf(stderr, "tikloom-theme render: cannot write %s: %s\n",
                     qPrintable(options.output), qPrintable(error));
        return kWriteError;
    }
    return 0;
}

} // namespace tikloom
