#pragma once

#include <QByteArray>
#include <QString>

// A path as the game keeps it: a QString that holds every byte of the name
// the system gave, also where the name is not UTF-8 (a folder named with a
// Latin-1 byte, copied from old Windows media). Qt decodes such a byte to
// U+FFFD, and that encodes back to other bytes: a file opened by the decoded
// path is in another folder, or nowhere. Here each byte that is not part of
// valid UTF-8 is kept as a code unit of its own, U+DC80 to U+DCFF, which
// nativePath() turns back into the byte; a message shows it as U+FFFD.
// Every opening of the game's files goes through nativePath(), never through
// Qt's file classes, which would encode such a code unit as "?".
namespace dlazko {

// The system's bytes as a path, every byte kept.
QString pathFromNative(const QByteArray& bytes);

// The bytes to hand to the system: those the path was made from, and UTF-8
// for the rest.
QByteArray nativePath(const QString& path);

// The text with each kept byte shown as U+FFFD, for a message.
QString shownText(const QString& text);

// The current folder as an absolute path, every byte kept; empty when the
// system cannot tell it (the folder was removed).
QString currentFolder();

// The path itself when it is absolute, else the path in the current folder.
QString absolutePath(const QString& path);

// The folder the path's last name is in: an absolute path, or "." where
// the current folder cannot be told.
QString folderOf(const QString& path);

// What stands at the path, the end of a link followed.
enum class FileKind { Missing, Regular, Folder, Other };
FileKind kindOf(const QString& path);

}  // namespace dlazko
