/*
 * Builds the folder layout the programs use and finds theme and image files in it. DetectLayout
 * picks installed or portable by checking whether the shared folder exists, and InstalledLayout
 * takes the settings and user folders from the XDG values in UserEnvironment. The theme and image
 * lookups search ThemeRoots in order, user folder first, and fall back to the first root's path
 * when no file exists, so callers still get a path to create. Every folder ends in a slash, so
 * names are joined by plain concatenation.
 */
#include "common/program_layout.h"

#include "common/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#ifndef TIKLOOM_SHARED_FROM_PROGRAMS
// Relative to the program folder, so "/usr/bin/" gives "/usr/share/tikloom/" once cleanPath
// removes the "..".
#define TIKLOOM_SHARED_FROM_PROGRAMS "../share/tikloom"
#endif

namespace tikloom {

namespace {

const QString kAppFolderName = QStringLiteral("tikloom/");
const QString kThemesFolder = QStringLiteral("Themes/");

// An empty folder stays empty, so an unset folder does not turn into the root "/".
QString WithSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// An XDG variable counts only when it holds an absolute path; otherwise the
// default under the home folder applies.
QString XdgFolder(const QString& value, const QString& home, const QString& defaultUnderHome) {
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return WithSlash(QDir::cleanPath(value));
    return WithSlash(QDir::cleanPath(home + QLatin1Char('/') + defaultUnderHome));
}

} // namespace

UserEnvironment CurrentUserEnvironment() {
    UserEnvironment environment;
    environment.Home = qEnvironmentVariable("HOME");
    if (environment.Home.isEmpty())
        environment.Home = QDir::homePath();
    environment.ConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    environment.DataHome = qEnvironmentVariable("XDG_DATA_HOME");
    return environment;
}

ProgramLayout PortableLayout(const QString& programFolder) {
    ProgramLayout layout;
    layout.ProgramFolder = WithSlash(programFolder);
    layout.SettingsFolder = layout.ProgramFolder;
    layout.UserFolder = layout.ProgramFolder;
    layout.SharedFolder = layout.ProgramFolder;
    return layout;
}

ProgramLayout InstalledLayout(const QString& programFolder, const QString& sharedFolder,
                              const UserEnvironment& environment) {
    ProgramLayout layout;
    layout.Installed = true;
    layout.ProgramFolder = WithSlash(programFolder);
    layout.SharedFolder = WithSlash(sharedFolder);
    // With XDG_CONFIG_HOME unset and Home "/home/a", this gives "/home/a/.config/tikloom/".
    layout.SettingsFolder =
        XdgFolder(environment.ConfigHome, environment.Home, QStringLiteral(".config")) +
        kAppFolderName;
    layout.UserFolder =
        XdgFolder(environment.DataHome, environment.Home, QStringLiteral(".local/share")) +
        kAppFolderName;
    return layout;
}

QString SharedFolderFor(const QString& programFolder) {
    return WithSlash(
        QDir::cleanPath(WithSlash(programFolder) + QStringLiteral(TIKLOOM_SHARED_FROM_PROGRAMS)));
}

ProgramLayout DetectLayout(const QString& programFolder, const UserEnvironment& environment) {
    const QString shared = SharedFolderFor(programFolder);
    if (QFileInfo(shared).isDir())
        return InstalledLayout(programFolder, shared, environment);
    return PortableLayout(programFolder);
}

bool MakeSettingsFolder(const ProgramLayout& layout) {
    // A portable layout writes into the program folder, which already exists, so the result is
    // true.
    return !layout.Installed || QDir().mkpath(layout.SettingsFolder);
}

ProgramLayout CurrentLayout() {
    return DetectLayout(ProgramFolder(), CurrentUserEnvironment());
}

QStringList ThemeRoots(const ProgramLayout& layout) {
    // When the user and shared folders match, as in a portable layout, one root keeps the same
    // Themes/ folder from being searched or listed twice.
    if (layout.UserFolder == layout.SharedFolder)
        return {layout.UserFolder};
    return {layout.UserFolder, layout.SharedFolder};
}

QString FindThemeFile(const ProgramLayout& layout, const QString& fileName) {
    const QStringList roots = ThemeRoots(layout);
    for (const QString& root : roots) {
        const QString path = ResolveStoredPath(root, kThemesFolder + fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return ResolveStoredPath(roots.first(), kThemesFolder + fileName);
}

QStringList ThemeFileEntries(const ProgramLayout& layout) {
    QStringList entries;
    for (const QString& root : ThemeRoots(layout)) {
        const QStringList found =
            QDir(root + kThemesFolder)
                .entryList({QStringLiteral("*.tkm")},
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : found) {
            // A name found in both roots is kept once.
            if (!entries.contains(entry))
                entries << entry;
        }
    }
    // Names equal but for case fall back to an exact comparison, so the order is total: "A.tkm"
    // sorts before "a.tkm" because 'A' has the lower code.
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        const int blind = a.compare(b, Qt::CaseInsensitive);
        return blind != 0 ? blind < 0 : a < b;
    });
    return entries;
}

bool IsShippedTheme(const ProgramLayout& layout, const QString& fileName) {
    if (!layout.Installed || fileName.isEmpty())
        return false;
    // A user copy hides the shipped one, so a theme the user has saved over no longer counts as
    // shipped.
    return !QFileInfo::exists(ResolveStoredPath(layout.UserFolder, kThemesFolder + fileName)) &&
           QFileInfo::exists(ResolveStoredPath(layout.SharedFolder, kThemesFolder + fileName));
}

QStringList ImageFoldersFor(const ProgramLayout& layout, const QString& themeFile) {
    QStringList folders = ThemeRoots(layout);
    // The theme's own root is the folder above its Themes/ folder.
    const QString own = WithSlash(QFileInfo(QFileInfo(themeFile).absolutePath()).absolutePath());
    // Starts at 1 because the first root needs no move; a theme from the shared Themes/ folder
    // moves the shared root ahead of the user's.
    for (qsizetype i = 1; i < folders.size(); ++i) {
        if (QDir::cleanPath(folders.at(i)) == QDir::cleanPath(own))
            folders.move(i, 0);
    }
    return folders;
}

QString ResolveImagePath(const QStringList& folders, const QString& storedPath) {
    if (folders.isEmpty())
        return ResolveStoredPath(QString(), storedPath);
    for (const QString& folder : folders) {
        const QString path = ResolveStoredPath(folder, storedPath);
        if (path.isEmpty() || QFileInfo::exists(path))
            return path;
    }
    // No folder holds the file, so the path in the first folder is given, which is the theme's own
    // root after ImageFoldersFor.
    return ResolveStoredPath(folders.first(), storedPath);
}

} // namespace tikloom
