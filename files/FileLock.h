#pragma once

#include <QByteArray>
#include <QString>

// An exclusive lock that games in the same folder take before they rewrite a
// shared file: a plain file "<file>.lock" beside it, locked with flock(2).
// The lock never waits and never reads the file, so nothing that stands at
// its place can block the game or fill its memory; the kernel lets go of it
// when its holder ends, however that happens.
namespace dlazko {

// The lock file's path for the file at `path`.
QString lockPathFor(const QString& path);

class FileLock {
public:
    // Takes the lock for the file at `path` at once or throws Failure:
    // "File in use by another game: <path>" while another game holds it,
    // "Cannot create file <path>" when the lock file cannot be made, and
    // "Cannot use lock file <path>.lock" when something other than a plain
    // file stands in its place (a FIFO, a folder, a device, a link).
    explicit FileLock(const QString& path);
    // Removes the lock file and lets go.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    QByteArray lockName_;
    int descriptor_ = -1;
};

}  // namespace dlazko
