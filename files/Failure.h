#pragma once

#include "NativePath.h"

#include <QString>
#include <stdexcept>

// How the layers below the session report a failure: they throw Failure,
// whose text is what the error dialog shows. The texts that several places
// give are built here.
namespace dlazko {

class Failure : public std::runtime_error {
public:
    // `systemError` is the system's error number behind the failure, or 0.
    // A path in the message shows a byte that is not UTF-8 as U+FFFD.
    explicit Failure(const QString& message, int systemError = 0)
        : std::runtime_error(shownText(message).toStdString()), systemError_(systemError)
    {
    }
    int systemError() const { return systemError_; }

private:
    int systemError_;
};

inline QString cannotOpen(const QString& path) { return QStringLiteral("Cannot open file %1").arg(path); }
inline QString cannotCreate(const QString& path) { return QStringLiteral("Cannot create file %1").arg(path); }
inline QString cannotRead(const QString& path) { return QStringLiteral("Cannot read file %1").arg(path); }
inline QString cannotWrite(const QString& path) { return QStringLiteral("Cannot write file %1").arg(path); }
inline QString tooLarge(const QString& path) { return QStringLiteral("File too large: %1").arg(path); }
inline QString accessDenied() { return QStringLiteral("File access denied"); }
inline QString cannotPlay(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot play %1: %2").arg(path, reason);
}
// The runtime's text for a failed file operation ("File access denied",
// "Disk full", "File not found"), or `fallback` for any other error number.
QString runtimeErrorText(int error, const QString& fallback);

}  // namespace dlazko
