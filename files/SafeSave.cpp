#include "SafeSave.h"

#include "Failure.h"

#include "NativePath.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dlazko {

namespace {
// Links followed in a row before a save gives up, as the kernel does.
constexpr int MaxLinkHops = 40;
// Names tried for the new file before a save gives up: only a folder
// crowded with leftovers of the same name makes the first one fail.
constexpr int MaxTemporaryNames = 100;
constexpr int TemporarySuffixLetters = 6;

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
        const QByteArray name = nativePath(current);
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
        const QString next = pathFromNative(target);
        current = next.startsWith(u'/') ? next : folderOf(current) + u'/' + next;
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

// The new content's file, made beside the target under a name of its own
// and open for writing; -1 with errno set when it cannot be made.
struct NewFile {
    int descriptor = -1;
    QByteArray name;
};

NewFile createBeside(const QString& target, mode_t mode)
{
    NewFile file;
    for (int attempt = 0; attempt < MaxTemporaryNames; ++attempt) {
        file.name = nativePath(temporaryPathFor(target));
        file.descriptor = ::open(file.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (file.descriptor >= 0 || errno != EEXIST)
            break;
    }
    return file;
}

// Every byte written, or false with errno set.
bool writeAll(int descriptor, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(descriptor, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

// Writes the content into the new file, flushes it to the disk, closes it
// and renames it over the target: the error number of the first step that
// fails, or 0 once the new file is in place.
int completeAndRename(const NewFile& file, const QByteArray& bytes, const QByteArray& targetName)
{
    const bool complete = writeAll(file.descriptor, bytes) && ::fdatasync(file.descriptor) == 0;
    const int error = errno;
    if (::close(file.descriptor) != 0 && complete)
        return errno;
    if (!complete)
        return error;
    return ::rename(file.name.constData(), targetName.constData()) == 0 ? 0 : errno;
}
}  // namespace

QString temporaryPathFor(const QString& path)
{
    static const QLatin1StringView letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString name = path + u'.';
    for (int i = 0; i < TemporarySuffixLetters; ++i)
        name += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    return name;
}

void saveFileSafely(const QString& path, const QByteArray& bytes, CreateFailure createFailure)
{
    const QString target = writeTarget(path);
    const QByteArray targetName = nativePath(target);
    const QByteArray folder = nativePath(folderOf(target));
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    // Renaming over the file needs only the folder's permission, so a
    // read-only file must be refused here or it would be replaced silently;
    // root passes access(), so a mode without any write bit is checked too.
    if (exists && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw Failure(createFailureText(path, createFailure, EACCES));
    if ((exists && ::access(targetName.constData(), W_OK) != 0) || ::access(folder.constData(), W_OK) != 0)
        throw Failure(createFailureText(path, createFailure, errno));

    // Until it has the old file's mode, the new one is the user's alone.
    const NewFile file = createBeside(target, exists ? 0600 : 0666);
    if (file.descriptor < 0)
        throw Failure(createFailureText(path, createFailure, errno));
    if (exists)
        ::fchmod(file.descriptor, old.st_mode & 07777);
    if (const int error = completeAndRename(file, bytes, targetName)) {
        ::unlink(file.name.constData());
        throw Failure(runtimeErrorText(error, cannotWrite(path)));
    }
    flushFolder(folder);
}

}  // namespace dlazko
