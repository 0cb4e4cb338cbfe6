/*
 * Keeps one process-wide CaptionStyle behind ApplyCaptionLanguage, CaptionLocaleName and
 * FormatCaption. The style holds the locale's caption data and caches the parsed pattern of the
 * last format, which a change of locale marks stale.
 */
#include "clock/core/caption/caption_locale.h"

#include "clock/core/caption/caption_formatter.h"
#include "clock/core/caption/caption_language_names.h"
#include "clock/core/caption/caption_locale_data.h"

#include <QLocale>

namespace tikloom {

namespace {

// A function-local static, built on first use.
CaptionStyle& ProcessStyle() {
    static CaptionStyle style;
    return style;
}

} // namespace

// The name is taken before the move empties locale.
void CaptionStyle::Replace(CaptionLocaleData locale) {
    appliedName_ = locale.Name;
    locale_ = std::move(locale);
    patternValid_ = false;
}

bool CaptionStyle::ApplyLanguage(const QString& name) {
    // A name holding a NUL character is refused outright.
    if (name.contains(QChar(u'\0'))) {
        return false;
    }
    if (name.isEmpty()) {
        const QLocale user = QLocale::system();
        Replace(user.language() == QLocale::C ? ClassicCaptionLocale() : CaptionLocaleFromQt(user));
        return true;
    }
    const QString qtName = CaptionQtLocaleName(name);
    if (qtName.isNull()) {
        return false;
    }
    // The same locale again keeps its data and the cached pattern.
    if (qtName == appliedName_) {
        return true; // a reload of the same theme
    }
    Replace(qtName == QLatin1String("C") ? ClassicCaptionLocale()
                                         : CaptionLocaleFromQt(QLocale(qtName)));
    return true;
}

QString CaptionStyle::Format(const QString& format, const struct tm& time,
                             const CaptionZone* zone) {
    if (format.isEmpty()) {
        return {};
    }
    if (!patternValid_ || format != lastFormat_) {
        lastPattern_ = ParseCaptionFormat(format, locale_);
        lastFormat_ = format;
        patternValid_ = true;
    }
    QString caption = WriteCaption(lastPattern_, time, locale_, zone);
    // A caption longer than kCaptionCapacity - 1 characters is dropped whole: the result is empty,
    // not cut short.
    if (caption.size() > kCaptionCapacity - 1) {
        return {};
    }
    return caption;
}

bool ApplyCaptionLanguage(const QString& name) {
    return ProcessStyle().ApplyLanguage(name);
}

QString CaptionLocaleName() {
    return ProcessStyle().LocaleName();
}

QString FormatCaption(const QString& format, const struct tm& time) {
    return ProcessStyle().Format(format, time);
}

} // namespace tikloom
