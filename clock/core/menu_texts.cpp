/*
 * Reads the clock's menu captions from a language file. ChooseClockLanguageFile takes the language
 * named in the settings file's [Locale] section and hands it, with the user's abbreviation, to
 * ChooseLanguageFile. LoadMenuTexts works out the file's code page once, then reads each caption
 * from the [Tikloom] section with it. A caption the file lacks keeps its English default.
 */
#include "clock/core/menu_texts.h"

#include "clock/core/settings.h"
#include "common/language_choice.h"
#include "common/profile/profile_file.h"
#include "common/profile/text_decoding.h"

namespace tikloom {

namespace {

// The section every caption is read from.
const QString kClockTextsSection = QStringLiteral("Tikloom");

// The file's own UTF-8, or the code page its [Language] Charset names, as in
// the customizer, so both programs show the same letters.
int MenuTextsCodePage(const QString& languageFile) {
    // Charset is 0 when the key is missing; LanguageFileCodePage makes the choice from it and the
    // file.
    const uint32_t charset =
        ReadProfileIntClock(languageFile, QStringLiteral("Language"), QStringLiteral("Charset"), 0);
    return LanguageFileCodePage(languageFile, static_cast<int>(charset));
}

QString ReadText(const QString& languageFile, const QString& key, const QString& def,
                 int codePage) {
    // Every caption is read with the same capacity and the code page worked out once by the
    // caller.
    return ReadProfileString(languageFile, kClockTextsSection, key, def, kClockTextCapacity,
                             codePage);
}

} // namespace

QString ChooseClockLanguageFile(const ProgramLayout& layout, const QString& userAbbreviation) {
    // Read straight from the settings file; the empty default, not a file name, stands for a
    // missing key.
    const QString setting =
        ReadProfileString(SettingsFilePath(layout.SettingsFolder), QStringLiteral("Locale"),
                          QStringLiteral("Language"), QString(), kClockTextCapacity);
    return ChooseLanguageFile(layout.SharedFolder, setting, userAbbreviation);
}

MenuTexts LoadMenuTexts(const QString& languageFile) {
    // Worked out once, so the [Language] section is not read again for each caption.
    const int codePage = MenuTextsCodePage(languageFile);
    MenuTexts texts;
    // The defaults carry their own access letters; a translation places its own "&".
    texts.Minimize =
        ReadText(languageFile, QStringLiteral("Minimize"), QStringLiteral("Mi&nimize"), codePage);
    texts.Customize = ReadText(languageFile, QStringLiteral("Customize"),
                               QStringLiteral("&Customize..."), codePage);
    texts.About =
        ReadText(languageFile, QStringLiteral("About"), QStringLiteral("&About..."), codePage);
    texts.Exit = ReadText(languageFile, QStringLiteral("Exit"), QStringLiteral("E&xit"), codePage);
    texts.Restore =
        ReadText(languageFile, QStringLiteral("Restore"), QStringLiteral("&Restore"), codePage);
    texts.Size = ReadText(languageFile, QStringLiteral("Size"), QStringLiteral("&Size"), codePage);
    texts.NewClock =
        ReadText(languageFile, QStringLiteral("NewClock"), QStringLiteral("Ne&w clock"), codePage);
    texts.TimeZone = ReadText(languageFile, QStringLiteral("TimeZone"),
                              QStringLiteral("&Time zone..."), codePage);
    texts.Caption =
        ReadText(languageFile, QStringLiteral("Caption"), QStringLiteral("Ca&ption..."), codePage);
    texts.Theme =
        ReadText(languageFile, QStringLiteral("Theme"), QStringLiteral("T&heme"), codePage);
    texts.RemoveClock = ReadText(languageFile, QStringLiteral("RemoveClock"),
                                 QStringLiteral("Remove c&lock"), codePage);
    texts.LocalTime =
        ReadText(languageFile, QStringLiteral("LocalTime"), QStringLiteral("Local time"), codePage);
    texts.Move = ReadText(languageFile, QStringLiteral("Move"), QStringLiteral("&Move"), codePage);
    return texts;
}

} // namespace tikloom
