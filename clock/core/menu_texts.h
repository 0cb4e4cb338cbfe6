#pragma once
// The clock's own language texts: the captions of its menus' items.

#include "common/program_layout.h"

#include <QString>

namespace tikloom {

// "&" marks the access letter. Exit is shown in both menus.
struct MenuTexts {
    QString Minimize;
    QString Customize;
    QString About;
    QString Exit;
    QString Restore;
    QString Size; // the submenu of sizes
    // The user's clocks: another one, each one's zone, caption and theme,
    // and the removal of one but the first.
    QString NewClock;
    QString TimeZone;
    QString Caption;
    QString Theme; // the submenu of themes
    QString RemoveClock;
    QString LocalTime; // the zone list's first entry
    // The tray menu's move of a clock that clicks pass through (Wayland).
    QString Move;
};

// The language file the clock uses: [Locale] Language of tikloom.ini when set
// (not tested for existence), else the file named after the user's language
// abbreviation (three letters, then two).
QString ChooseClockLanguageFile(const ProgramLayout& layout, const QString& userAbbreviation);

// [Tikloom] texts of languageFile; each missing one keeps its English default.
MenuTexts LoadMenuTexts(const QString& languageFile);

} // namespace tikloom
