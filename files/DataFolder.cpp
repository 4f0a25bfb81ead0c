#include "DataFolder.h"

#include "Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

namespace dlazko {

namespace {
const QString FolderName = QStringLiteral("dlazko");
const QString SampleSounds[] = {QStringLiteral("posun.wav"), QStringLiteral("Finish.wav")};

[[noreturn]] void refuse(const QString& folder, const QString& reason)
{
    throw Failure(QStringLiteral("Cannot use the data folder %1: %2").arg(folder, reason));
}
}  // namespace

QString dataFolderPath()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + FolderName;
    // Qt takes an unset HOME for "/" and makes nothing of a missing one; a
    // home that is not there is no place to make the player's files in.
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME")) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            refuse(QStringLiteral("~/.local/share/") + FolderName, QStringLiteral("HOME is not set"));
        if (!QFileInfo(home).isDir())
            refuse(folder, QStringLiteral("the home folder %1 does not exist").arg(home));
    }
    // Qt passes a relative XDG_DATA_HOME on as it is: it would name a folder
    // inside whatever folder the game is started in.
    if (QDir::isRelativePath(folder))
        refuse(folder, QStringLiteral("not an absolute path"));
    return QDir::cleanPath(folder);
}

void enterDataFolder(const QString& folder, const QString& samplesFolder)
{
    errno = 0;
    if (!QDir().mkpath(folder))
        refuse(folder, qt_error_string(errno));
    const QDir data(folder);
    for (const QString& sound : SampleSounds) {
        const QString target = data.filePath(sound);
        if (QFileInfo::exists(target))
            continue;
        QFile sample(QDir(samplesFolder).filePath(sound));
        if (!sample.copy(target))
            refuse(folder, QStringLiteral("cannot copy %1 into it").arg(sample.fileName()));
    }
    if (!QDir::setCurrent(folder))
        refuse(folder, QStringLiteral("cannot change into it"));
}

QString fullPathInCurrentDirectory(const QString& bareName)
{
    return QDir::current().absoluteFilePath(bareName);
}

}  // namespace dlazko
