#include "SafeSave.h"

#include "Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dlazko {

namespace {
// Links followed in a row before a save gives up, as the kernel does.
constexpr int MaxLinkHops = 40;

QString createFailureText(const QString& path, CreateFailure createFailure, int error)
{
    return createFailure == CreateFailure::NamingTheFile ? cannotCreate(path)
                                                         : runtimeErrorText(error, cannotCreate(path));
}

// The file a save writes: the path itself, or the end of a chain of links
// that the user running the game owns. Another's link is refused, as the
// kernel refuses to follow it in a folder that others can write to.
QString writeTarget(const QString& path)
{
    QString current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        if (link.st_uid != ::geteuid())
            throw Failure(accessDenied());
        QByteArray target(qsizetype(link.st_size) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), std::size_t(target.size()));
        if (length < 0 || length >= target.size())
            throw Failure(cannotCreate(path));
        target.truncate(length);
        current = QDir(QFileInfo(current).absolutePath()).absoluteFilePath(QFile::decodeName(target));
    }
    throw Failure(cannotCreate(path));
}

// Writes the folder's entries to the disk, so that a rename in it survives a
// power cut. A failure is not reported: the new file is already in place and
// readable, and a folder that cannot be opened for reading (mode 0333) or a
// file system that cannot flush folders leaves nothing to do about it.
void flushFolder(const QByteArray& folder)
{
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}
}  // namespace

void saveFileSafely(const QString& path, const QByteArray& bytes, CreateFailure createFailure)
{
    const QString target = writeTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    // Renaming over the file needs only the folder's permission, so a
    // read-only file must be refused here or it would be replaced silently;
    // root passes access(), so a mode without any write bit is checked too.
    if (exists && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw Failure(createFailureText(path, createFailure, EACCES));
    if ((exists && ::access(targetName.constData(), W_OK) != 0) || ::access(folder.constData(), W_OK) != 0)
        throw Failure(createFailureText(path, createFailure, errno));

    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(createFailureText(path, createFailure, errno));
    if (exists)
        ::fchmod(file.handle(), old.st_mode & 07777);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        file.cancelWriting();
        throw Failure(runtimeErrorText(error, cannotWrite(path)));
    }
    errno = 0;
    if (!file.commit())
        throw Failure(runtimeErrorText(errno, cannotWrite(path)));
    flushFolder(folder);
}

}  // namespace dlazko
