#include "InstructionsFile.h"

#include "TextFile.h"

namespace dlazko {

const QString InstructionsFileName = QStringLiteral("Dlazko.txt");

std::optional<QStringList> readInstructionsFile()
{
    if (!canOpenForReading(InstructionsFileName))
        return std::nullopt;
    const QString path = fullPathInCurrentDirectory(InstructionsFileName);
    return splitTextLines(decodeWindows1250(readWholeFile(path)));
}

}  // namespace dlazko
