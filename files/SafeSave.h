#pragma once

#include <QByteArray>
#include <QString>

// Saving a file in one step, so that a failure never leaves it cut short.
namespace dlazko {

// How a save reports that it cannot create the file: with the runtime's text
// ("File access denied") or as "Cannot create file <path>".
enum class CreateFailure { RuntimeText, NamingTheFile };

// Replaces the file's content in one step: the new content is written beside
// it and renamed over it only when complete, so a failure leaves the old file
// whole, and the new file keeps the old one's mode, set-group-ID and sticky
// bits included. The folder is flushed after the rename, so the new file
// survives a power cut. A file without
// any write permission, or in a folder the user cannot write, is refused and
// left alone, also for root. A link is followed only when the user running
// the game owns it; another's link is refused with "File access denied".
// Throws Failure when it cannot save.
void saveFileSafely(const QString& path, const QByteArray& bytes,
                    CreateFailure createFailure = CreateFailure::RuntimeText);

// A name for the file a save writes beside the one at `path` before it
// renames it over that one: the path, a dot and six random letters and
// digits, such as "Dlazko.rek.a8Kq2Z".
QString temporaryPathFor(const QString& path);

}  // namespace dlazko
