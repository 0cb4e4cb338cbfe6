/*
 * Reads a language file's Charset setting and derives the code page its texts are decoded with.
 */
#include "customizer/helpers/language_encoding.h"

#include "common/language_choice.h"
#include "common/profile/profile_file.h"
#include "common/profile/text_decoding.h"

namespace tikloom {

LanguageEncoding ReadLanguageEncoding(const QString& languageFile) {
    LanguageEncoding encoding;
    // Only the low byte of Charset is kept, so 0x1FF gives 0xFF; a missing key gives
    // kDefaultCharset.
    encoding.charset = ReadProfileIntCustomizer(languageFile, QStringLiteral("Language"),
                                                QStringLiteral("Charset"), kDefaultCharset) &
                       0xFF;
    encoding.codePage = LanguageFileCodePage(languageFile, encoding.charset);
    return encoding;
}

} // namespace tikloom
