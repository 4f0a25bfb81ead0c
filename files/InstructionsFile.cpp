#include "InstructionsFile.h"

#include "CodePage.h"
#include "DataFolder.h"
#include "Failure.h"
#include "RegularFile.h"
#include "TextLines.h"

namespace dlazko {

const QString InstructionsFileName = QStringLiteral("Dlazko.txt");

std::optional<QStringList> readInstructionsFile()
{
    const QString path = fullPathInCurrentDirectory(InstructionsFileName);
    const auto bytes = readFileIfPresent(path, InstructionsByteLimit);
    if (!bytes)
        return std::nullopt;
    // Split no further than one line past the limit, so a file of a million
    // line ends costs no million strings.
    QStringList lines = splitTextLines(decodeWindows1250(*bytes), InstructionsLineLimit);
    if (lines.size() > InstructionsLineLimit)
        throw Failure(tooLarge(path));
    return lines;
}

}  // namespace dlazko
