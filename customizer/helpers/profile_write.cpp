/*
 * Turns a failed profile write into a ProfileWriteError, whose message names the file with native
 * separators.
 */
#include "customizer/helpers/profile_write.h"

#include "common/profile/profile_file.h"

#include <QDir>

namespace tikloom {

ProfileWriteError::ProfileWriteError(const QString& file)
    : std::runtime_error(QStringLiteral("Unable to write to %1")
                             .arg(QDir::toNativeSeparators(file))
                             .toStdString()) {}

void WriteProfileOrThrow(const QString& file, const QString& section, const QString& key,
                         const QString& value) {
    // On success nothing is thrown. Callers such as ApplyCurrentTheme let the exception pass up to
    // main's error box.
    if (!WriteProfileString(file, section, key, value))
        throw ProfileWriteError(file);
}

} // namespace tikloom
