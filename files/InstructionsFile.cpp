#include "InstructionsFile.h"

#include "TextFile.h"

namespace dlazko {

const QString InstructionsFileName = QStringLiteral("Dlazko.txt");

std::optional<QStringList> readInstructionsFile()
{
    const auto bytes = readFileIfPresent(fullPathInCurrentDirectory(InstructionsFileName));
    if (!bytes)
        return std::nullopt;
    return splitTextLines(decodeWindows1250(*bytes));
}

}  // namespace dlazko
