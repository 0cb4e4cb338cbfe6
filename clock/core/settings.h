#pragma once
// The clock's settings in tikloom.ini: [Window] and [Options] read once at
// start, [Window] written back at exit and when the session ends.

#include "clock/core/app_state.h"

#include <QRect>
#include <QString>
#include <QVector>

namespace tikloom {

// settingsFolder + "tikloom.ini" (the program folder when portable).
QString SettingsFilePath(const QString& settingsFolder);

// Reads Left, Top, Size, TimeZone, Caption, Minimized, HighQualitySmoothing,
// MinimizeShortcutModifier, MinimizeShortcutKey and HideInFullScreen into
// state, each with its default. While Shift is held at start the window goes
// back to (10, 10); the file is left alone.
void ReadSettings(const QString& settingsFolder, bool shiftHeld, AppState& state);

// What each of the user's clocks keeps: the first in [Window], the others in
// [Clock2] to [Clock8] (Left, Top, Size, Theme, TimeZone, Caption).
constexpr int kMaxClocks = 8;
struct ClockSettings {
    int Number = 1;
    int Left = 10;
    int Top = 10;
    int Size = 100;
    QString Theme; // a theme file name; empty for the first clock's
    QString TimeZone;
    QString Caption;
};

// The clocks of [Clock2] to [Clock8] the file holds, in the order of their
// numbers, a gap left as it is. Sections of other names ([Clock9]) are not
// clocks and stay as they are.
QVector<ClockSettings> ReadMoreClocks(const QString& settingsFolder);

// A clock's settings into its state, and back.
void ApplyClockSettings(const ClockSettings& clock, AppState& state);
ClockSettings ClockSettingsOf(const AppState& state);

// One write of the whole file: [Window] becomes exactly Left, Top, Size and
// Minimized (0 or 1) of the first clock, with TimeZone and Caption where it
// has them; each other clock's [ClockN] is written and the sections of
// numbers no clock holds go. A failed write is ignored: the next start uses
// the old values.
void SaveClocks(const QString& settingsFolder, const QVector<ClockSettings>& clocks,
                bool minimized);

} // namespace tikloom
