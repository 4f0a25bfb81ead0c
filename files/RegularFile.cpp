#include "RegularFile.h"

#include "Failure.h"
#include "NativePath.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dlazko {

RegularFile::RegularFile(const QString& path) : path_(path)
{
    if (path.isEmpty())
        return;
    // Non-blocking, so that opening a FIFO returns at once instead of
    // waiting for a writer; the type is checked on what was opened.
    const int descriptor =
        ::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        openError_ = errno;
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    descriptor_ = descriptor;
    constexpr qint64 NsPerSecond = 1'000'000'000;
    stamp_.device = status.st_dev;
    stamp_.inode = status.st_ino;
    stamp_.size = status.st_size;
    stamp_.modifiedNs = qint64(status.st_mtim.tv_sec) * NsPerSecond + status.st_mtim.tv_nsec;
    stamp_.changedNs = qint64(status.st_ctim.tv_sec) * NsPerSecond + status.st_ctim.tv_nsec;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(other.release()), openError_(other.openError_), stamp_(other.stamp_)
{
}

RegularFile::~RegularFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

RegularFile RegularFile::open(const QString& path)
{
    RegularFile file(path);
    if (!file.isOpen())
        throw Failure(cannotOpen(path), file.openError_);
    return file;
}

int RegularFile::release()
{
    return std::exchange(descriptor_, -1);
}

QByteArray RegularFile::readAll(qint64 limit)
{
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
        throw Failure(runtimeErrorText(errno, cannotRead(path_)));
    if (status.st_size > limit)
        throw Failure(tooLarge(path_));
    // One byte beyond the limit tells a file that grew past it.
    const qint64 capacity = qint64(status.st_size) + 1;
    QByteArray bytes(capacity, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit)
                throw Failure(tooLarge(path_));
            bytes.resize(std::min(used * 2, limit + 1));
        }
        const ssize_t n = ::read(descriptor_, bytes.data() + used, std::size_t(bytes.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Failure(runtimeErrorText(errno, cannotRead(path_)));
        if (n == 0)
            break;
        used += n;
    }
    bytes.truncate(used);
    return bytes;
}

bool canOpenForReading(const QString& path)
{
    return RegularFile(path).isOpen();
}

QByteArray readWholeFile(const QString& path, qint64 limit)
{
    return RegularFile::open(path).readAll(limit);
}

std::optional<QByteArray> readFileIfPresent(const QString& path, qint64 limit)
{
    RegularFile file(path);
    if (!file.isOpen())
        return std::nullopt;
    return file.readAll(limit);
}

}  // namespace dlazko
