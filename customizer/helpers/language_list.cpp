/*
 * Lists the *.lng files in the program folder, each with the display name its LangName entry
 * gives, and compares language file names without regard to case.
 */
#include "customizer/helpers/language_list.h"

#include "common/profile/profile_file.h"
#include "customizer/helpers/language_encoding.h"

#include <QDir>
#include <QLocale>

namespace tikloom {

QList<LanguageListEntry> FindLanguageFiles(const QString& programFolder) {
    const QStringList names =
        QDir(programFolder)
            .entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::System,
                       QDir::Unsorted);
    QList<LanguageListEntry> entries;
    for (const QString& name : names) {
        // The name is appended directly, so programFolder must already end with a separator.
        // LangName is read in the file's own code page and falls back to the file name.
        const QString path = programFolder + name;
        const QString label =
            ReadProfileString(path, QStringLiteral("Language"), QStringLiteral("LangName"), name,
                              kCustomizerTextCapacity, ReadLanguageEncoding(path).codePage);
        entries.append({name, label});
    }
    return entries;
}

// Both names are upper-cased in the system locale first, so "English.LNG" and "english.lng" count
// as the same file.
bool SameLanguageFileName(const QString& a, const QString& b) {
    const QLocale locale = QLocale::system();
    return locale.toUpper(a) == locale.toUpper(b);
}

} // namespace tikloom
