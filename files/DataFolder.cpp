#include "DataFolder.h"

#include "Failure.h"
#include "FileLock.h"
#include "NativePath.h"
#include "RegularFile.h"
#include "SafeSave.h"
#include "ScoreFile.h"
#include "SettingsFile.h"

#include <QDir>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace dlazko {

namespace {
const QString FolderName = QStringLiteral("dlazko");
const QString SampleSounds[] = {QStringLiteral("posun.wav"), QStringLiteral("Finish.wav")};

[[noreturn]] void refuse(const QString& folder, const QString& reason)
{
    throw Failure(QStringLiteral("Cannot use the data folder %1: %2").arg(folder, reason));
}

// The longest names the game forms in the folder, the lock beside the score
// file and the new content's file of a save, must be names the system takes:
// a folder where they are not would refuse every result and every exit.
void requireRoomForFiles(const QString& folder, const QString& path)
{
    const QString formed[] = {lockPathFor(path + u'/' + ScoreFileName), temporaryPathFor(path + u'/' + ScoreFileName),
                              temporaryPathFor(path + u'/' + SettingsFileName)};
    for (const QString& name : formed) {
        if (nativePath(name).size() >= PATH_MAX)
            refuse(folder, qt_error_string(ENAMETOOLONG));
    }
}

// Makes the folder and each missing one on the way to it; false with errno
// set when one cannot be made. A folder that is there already is no failure.
bool makeFolders(const QByteArray& folder)
{
    if (::mkdir(folder.constData(), 0777) == 0)
        return true;
    if (errno == ENOENT) {
        const qsizetype slash = folder.lastIndexOf('/');
        if (slash < 1 || !makeFolders(folder.left(slash)))
            return false;
        if (::mkdir(folder.constData(), 0777) == 0)
            return true;
    }
    struct stat status {};
    return errno == EEXIST && ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}
}  // namespace

QString dataFolderPath()
{
    // Read as bytes: a home named with a byte that is not UTF-8 is kept as it is.
    QString dataHome = pathFromNative(qgetenv("XDG_DATA_HOME"));
    // A home that is not there is no place to make the player's files in.
    if (dataHome.isEmpty()) {
        const QString home = pathFromNative(qgetenv("HOME"));
        if (home.isEmpty())
            refuse(QStringLiteral("~/.local/share/") + FolderName, QStringLiteral("HOME is not set"));
        dataHome = QDir::cleanPath(home) + QStringLiteral("/.local/share");
        if (kindOf(home) != FileKind::Folder)
            refuse(dataHome + u'/' + FolderName, QStringLiteral("the home folder %1 does not exist").arg(home));
    }
    const QString folder = dataHome + u'/' + FolderName;
    // A relative XDG_DATA_HOME would name a folder inside whatever folder
    // the game is started in.
    if (!folder.startsWith(u'/'))
        refuse(folder, QStringLiteral("not an absolute path"));
    const QString cleaned = QDir::cleanPath(folder);
    requireRoomForFiles(cleaned, cleaned);
    return cleaned;
}

void enterDataFolder(const QString& folder, const QString& samplesFolder)
{
    errno = 0;
    if (!makeFolders(nativePath(folder)))
        refuse(folder, qt_error_string(errno));
    for (const QString& sound : SampleSounds) {
        const QString target = folder + u'/' + sound;
        if (kindOf(target) != FileKind::Missing)
            continue;
        const QString sample = QDir(samplesFolder).filePath(sound);
        try {
            saveFileSafely(target, readWholeFile(sample));
        } catch (const Failure&) {
            refuse(folder, QStringLiteral("cannot copy %1 into it").arg(sample));
        }
    }
    if (::chdir(nativePath(folder).constData()) != 0)
        refuse(folder, QStringLiteral("cannot change into it"));
    // The files are named from the folder as the system tells it, where a
    // link on the way may have led to a longer path.
    requireRoomForFiles(folder, currentFolder());
}

QString fullPathInCurrentDirectory(const QString& bareName)
{
    return absolutePath(bareName);
}

}  // namespace dlazko
