#include "FileLock.h"

#include "Failure.h"
#include "NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dlazko {

namespace {
// Every opening refuses a link and never waits for a FIFO's other end.
constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
// Rounds of the race with games that remove or make the lock file meanwhile.
constexpr int MaxRounds = 8;

// An existing lock file opened for locking; -1 with errno set when it cannot
// be. Another user's lock file in a shared folder may be open to us for
// reading only, which is enough for flock.
int openExistingLockFile(const QByteArray& name)
{
    const int descriptor = ::open(name.constData(), O_RDWR | OpenFlags);
    if (descriptor < 0 && errno == EACCES)
        return ::open(name.constData(), O_RDONLY | OpenFlags);
    return descriptor;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
}  // namespace

QString lockPathFor(const QString& path)
{
    return path + QStringLiteral(".lock");
}

FileLock::FileLock(const QString& path) : lockName_(nativePath(lockPathFor(path)))
{
    const QString inUse = QStringLiteral("File in use by another game: %1").arg(path);
    const QString unusable = QStringLiteral("Cannot use lock file %1").arg(lockPathFor(path));
    for (int round = 0; round < MaxRounds; ++round) {
        int descriptor = openExistingLockFile(lockName_);
        if (descriptor < 0 && errno == ENOENT) {
            descriptor = ::open(lockName_.constData(), O_RDWR | O_CREAT | O_EXCL | OpenFlags, 0666);
            // Made by another game since the first opening.
            if (descriptor < 0 && errno == EEXIST)
                continue;
            if (descriptor < 0)
                throw Failure(cannotCreate(path));
        }
        if (descriptor < 0)
            throw Failure(unusable);
        struct stat opened {};
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            throw Failure(unusable);
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK || error == EINTR)
                throw Failure(inUse);
            throw Failure(unusable);
        }
        // The game that held it before may have removed the file as it let
        // go: a lock on a file no longer at the path guards nothing.
        struct stat current {};
        if (::lstat(lockName_.constData(), &current) == 0 && sameFile(current, opened)) {
            descriptor_ = descriptor;
            return;
        }
        ::close(descriptor);
    }
    throw Failure(inUse);
}

FileLock::~FileLock()
{
    // Removed while still held, so that no game locks it in between; in a
    // shared folder another user's lock file stays, which does no harm.
    ::unlink(lockName_.constData());
    ::close(descriptor_);
}

}  // namespace dlazko
