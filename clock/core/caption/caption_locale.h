#pragma once
// The locale and the time formatting of the clock's caption. The theme's
// [Caption] Language names a C-runtime locale ("german", "english-uk", ...);
// it applies to the caption only, the rest of the process keeps its locale.
// The locale data comes with Qt, so no system locale has to be installed.

#include "clock/core/caption/caption_formatter.h"
#include "clock/core/caption/caption_locale_data.h"
#include "clock/core/caption/caption_pattern.h"

#include <QString>
#include <ctime>

namespace tikloom {

constexpr int kCaptionCapacity = 256;

// A caption's locale, and the last pattern taken apart for it: each clock
// formats its own pattern every second, in its own theme's language. The
// functions below use one of the process's own.
class CaptionStyle {
public:
    bool ApplyLanguage(const QString& name);
    QString LocaleName() const { return appliedName_; }
    QString Format(const QString& format, const struct tm& time, const CaptionZone* zone = nullptr);

private:
    void Replace(CaptionLocaleData locale);

    CaptionLocaleData locale_ = ClassicCaptionLocale();
    QString appliedName_; // null until a name has been applied
    QString lastFormat_;
    CaptionPattern lastPattern_;
    bool patternValid_ = false;
};

// Makes name the caption's locale. A name no locale answers to leaves the
// locale in force and returns false. An empty name means the user's own
// locale. Until the first success the caption uses the "C" locale.
bool ApplyCaptionLanguage(const QString& name);

// Qt's name of the caption locale in force ("de_DE", "C"); null until a name
// has been applied.
QString CaptionLocaleName();

// Formats time with format in the caption locale, as the Windows C runtime's
// wcsftime does, the "#" flag included. Empty when the result is empty or
// longer than kCaptionCapacity - 1 characters: then no caption is drawn.
QString FormatCaption(const QString& format, const struct tm& time);

} // namespace tikloom
