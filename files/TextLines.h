#pragma once

#include <QString>
#include <QStringList>
#include <limits>

// The lines of the game's text files, which it writes with CR LF line ends.
namespace dlazko {

// Lines split at CR LF, CR or LF; a line end at the very end adds no empty line.
// The text is split at no more than `maxSplits` line ends: beyond them the
// rest of the text, line ends and all, is the last line.
QStringList splitTextLines(const QString& text, qsizetype maxSplits = std::numeric_limits<qsizetype>::max());

// Each line followed by CR LF.
QString joinTextLines(const QStringList& lines);

}  // namespace dlazko
