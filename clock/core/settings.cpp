/*
 * Reads and writes tikloom.ini through the profile functions. ReadSettings fills AppState from
 * [Window] and [Options], and ReadMoreClocks collects the other clocks' [ClockN] sections.
 * SaveClocks writes every clock back in one call. ClockSettings is the go-between:
 * ApplyClockSettings loads one into AppState, and ClockSettingsOf takes one out for saving. Every
 * Size read goes through SizeFromText, so it is always within 50..400, and a time zone name is
 * turned into a zone each time it is loaded.
 */
#include "clock/core/settings.h"

#include "clock/core/rules/size_rules.h"
#include "clock/core/time/zone_time.h"
#include "common/profile/profile_file.h"

#include <QStringList>

namespace tikloom {

namespace {

const QString kSettingsFileName = QStringLiteral("tikloom.ini");
const QString kWindowSection = QStringLiteral("Window");
const QString kOptionsSection = QStringLiteral("Options");
const QString kTimeZoneKey = QStringLiteral("TimeZone");
const QString kCaptionKey = QStringLiteral("Caption");

// ClockSection(3) gives "Clock3"; reading and writing use the same names.
QString ClockSection(int number) {
    return QStringLiteral("Clock%1").arg(number);
}

// The three entries every saved section starts with, for example Left=-20, Top=10, Size=125;
// SaveClocks adds the rest.
QStringList PlaceEntries(const ClockSettings& clock) {
    QStringList entries{
        QStringLiteral("Left=%1").arg(clock.Left),
        QStringLiteral("Top=%1").arg(clock.Top),
        QStringLiteral("Size=%1").arg(clock.Size),
    };
    return entries;
}

// An empty value writes no line at all, so an unset time zone, caption or theme leaves its key out
// of the section.
void AppendText(QStringList& entries, const QString& key, const QString& value) {
    if (!value.isEmpty())
        entries << key + QLatin1Char('=') + value;
}

constexpr int kDefaultWindowPosition = 10;
constexpr uint32_t kDefaultMinimized = 0;
constexpr uint32_t kDefaultHighQualitySmoothing = 1;
constexpr uint32_t kDefaultShortcutModifier = 8; // Win
constexpr uint32_t kDefaultShortcutKey = 67;     // C
constexpr uint32_t kDefaultUseWayland = 1;
constexpr uint32_t kDefaultHideInFullScreen = 1;

// Left and Top are signed: the clock's integer rule wraps "-500" to 2^32 - 500.
int ReadSignedInt(const QString& file, const QString& section, const QString& key, int def) {
    // The default goes in as its uint32_t bit pattern and the result comes back through int32_t,
    // so 2^32 - 500 read from the file becomes -500 again.
    return static_cast<int32_t>(
        ReadProfileIntClock(file, section, key, static_cast<uint32_t>(def)));
}

} // namespace

QString SettingsFilePath(const QString& settingsFolder) {
    return settingsFolder + kSettingsFileName;
}

void ReadSettings(const QString& settingsFolder, bool shiftHeld, AppState& state) {
    const QString file = SettingsFilePath(settingsFolder);
    state.WindowLeft =
        ReadSignedInt(file, kWindowSection, QStringLiteral("Left"), kDefaultWindowPosition);
    state.WindowTop =
        ReadSignedInt(file, kWindowSection, QStringLiteral("Top"), kDefaultWindowPosition);
    // Size is read as text, not as a number, so that SizeFromText can clamp it and send a value
    // too large for any integer to the nearest bound.
    state.Size = SizeFromText(ReadProfileString(file, kWindowSection, QStringLiteral("Size"),
                                                QString(), kClockTextCapacity));
    state.TimeZoneName =
        ReadProfileString(file, kWindowSection, kTimeZoneKey, QString(), kClockTextCapacity);
    // The zone is derived from the name right here, so TimeZoneName and Zone start out matching.
    state.Zone = ClockZoneFromName(state.TimeZoneName);
    state.CaptionFormat =
        ReadProfileString(file, kWindowSection, kCaptionKey, QString(), kClockTextCapacity);
    state.Minimized = ReadProfileIntClock(file, kWindowSection, QStringLiteral("Minimized"),
                                          kDefaultMinimized) != 0;
    state.HighQualitySmoothing =
        ReadProfileIntClock(file, kOptionsSection, QStringLiteral("HighQualitySmoothing"),
                            kDefaultHighQualitySmoothing) != 0;
    state.MinimizeShortcutModifier =
        ReadProfileIntClock(file, kOptionsSection, QStringLiteral("MinimizeShortcutModifier"),
                            kDefaultShortcutModifier);
    state.MinimizeShortcutKey = ReadProfileIntClock(
        file, kOptionsSection, QStringLiteral("MinimizeShortcutKey"), kDefaultShortcutKey);
    state.UseWayland = ReadProfileIntClock(file, kOptionsSection, QStringLiteral("Wayland"),
                                           kDefaultUseWayland) != 0;
    state.HideInFullScreen =
        ReadProfileIntClock(file, kOptionsSection, QStringLiteral("HideInFullScreen"),
                            kDefaultHideInFullScreen) != 0;

    // Holding Shift at start brings back a clock that was lost off-screen;
    // the reset position is saved at the next exit.
    if (shiftHeld) {
        state.WindowLeft = kDefaultWindowPosition;
        state.WindowTop = kDefaultWindowPosition;
    }
}

QVector<ClockSettings> ReadMoreClocks(const QString& settingsFolder) {
    const QString file = SettingsFilePath(settingsFolder);
    QVector<ClockSettings> clocks;
    for (int number = 2; number <= kMaxClocks; ++number) {
        const QString section = ClockSection(number);
        // A section counts as a clock if any one of its six keys exists: a [Clock4] with only a
        // Caption is still a clock, and its other keys take their defaults, such as (10, 10).
        const bool present = ProfileKeyExists(file, section, QStringLiteral("Left")) ||
                             ProfileKeyExists(file, section, QStringLiteral("Top")) ||
                             ProfileKeyExists(file, section, QStringLiteral("Size")) ||
                             ProfileKeyExists(file, section, QStringLiteral("Theme")) ||
                             ProfileKeyExists(file, section, kTimeZoneKey) ||
                             ProfileKeyExists(file, section, kCaptionKey);
        if (!present)
            continue;
        ClockSettings clock;
        // Number comes from the section name, not from the file, so it always lies in 2..8 here.
        clock.Number = number;
        clock.Left = ReadSignedInt(file, section, QStringLiteral("Left"), kDefaultWindowPosition);
        clock.Top = ReadSignedInt(file, section, QStringLiteral("Top"), kDefaultWindowPosition);
        clock.Size = SizeFromText(ReadProfileString(file, section, QStringLiteral("Size"),
                                                    QString(), kClockTextCapacity));
        // Only the extra clocks read a Theme here; ReadSettings leaves the first clock's theme
        // alone.
        clock.Theme =
            ReadProfileString(file, section, QStringLiteral("Theme"), QString(), kPathCapacity);
        clock.TimeZone =
            ReadProfileString(file, section, kTimeZoneKey, QString(), kClockTextCapacity);
        clock.Caption =
            ReadProfileString(file, section, kCaptionKey, QString(), kClockTextCapacity);
        clocks << clock;
    }
    return clocks;
}

// Copies each field across and derives Zone from the name again, so the state never keeps an
// earlier clock's zone; ClockSettingsOf copies the same fields back, Zone aside.
void ApplyClockSettings(const ClockSettings& clock, AppState& state) {
    state.Number = clock.Number;
    state.WindowLeft = clock.Left;
    state.WindowTop = clock.Top;
    state.Size = clock.Size;
    state.ThemeFileName = clock.Theme;
    state.TimeZoneName = clock.TimeZone;
    state.Zone = ClockZoneFromName(clock.TimeZone);
    state.CaptionFormat = clock.Caption;
}

ClockSettings ClockSettingsOf(const AppState& state) {
    ClockSettings clock;
    clock.Number = state.Number;
    clock.Left = state.WindowLeft;
    clock.Top = state.WindowTop;
    clock.Size = state.Size;
    clock.Theme = state.ThemeFileName;
    clock.TimeZone = state.TimeZoneName;
    clock.Caption = state.CaptionFormat;
    return clock;
}

void SaveClocks(const QString& settingsFolder, const QVector<ClockSettings>& clocks,
                bool minimized) {
    // [Window] first, then [Clock2] to [Clock8], each written or removed.
    QList<ProfileSectionWrite> writes{{kWindowSection, std::nullopt}};
    // writes[0] is [Window] and writes[n - 1] is [ClockN]. Each slot starts as std::nullopt, so a
    // number that no clock claims is removed.
    for (int number = 2; number <= kMaxClocks; ++number)
        writes.append({ClockSection(number), std::nullopt});
    for (const ClockSettings& clock : clocks) {
        // Numbers outside 1..8 are skipped; when two clocks share a number, the later one's
        // entries replace the earlier one's.
        if (clock.Number < 1 || clock.Number > kMaxClocks)
            continue;
        QStringList entries = PlaceEntries(clock);
        // Clock 1 saves Minimized but no Theme; the others save a Theme but no Minimized.
        if (clock.Number == 1)
            entries << QStringLiteral("Minimized=%1").arg(minimized ? 1 : 0);
        else
            AppendText(entries, QStringLiteral("Theme"), clock.Theme);
        AppendText(entries, kTimeZoneKey, clock.TimeZone);
        AppendText(entries, kCaptionKey, clock.Caption);
        writes[clock.Number - 1].entries = entries;
    }
    if (!writes.first().entries)
        writes.removeFirst(); // no first clock given: [Window] stays as it is
    WriteProfileSections(SettingsFilePath(settingsFolder), writes);
}

} // namespace tikloom
