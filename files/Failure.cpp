#include "Failure.h"

#include <cerrno>

namespace dlazko {

QString runtimeErrorText(int error, const QString& fallback)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return accessDenied();
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return QStringLiteral("Disk full");
    case ENOENT:
        return QStringLiteral("File not found");
    default:
        return fallback;
    }
}

}  // namespace dlazko
