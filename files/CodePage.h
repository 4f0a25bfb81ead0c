#pragma once

#include <QByteArray>
#include <QString>

// Windows-1250, the code page of the game's text files.
namespace dlazko {

QString decodeWindows1250(const QByteArray& bytes);
// A character the code page lacks becomes "?": the encoder's own substitute,
// Ctrl+Z, would end the file where it stands.
QByteArray encodeWindows1250(const QString& text);

}  // namespace dlazko
