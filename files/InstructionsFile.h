#pragma once

#include <QStringList>
#include <optional>

// "Dlazko.txt": an optional text that replaces the built-in instructions,
// in Windows-1250.
namespace dlazko {

extern const QString InstructionsFileName;

// The lines of "Dlazko.txt" in the current directory, or nothing when it
// cannot be opened for reading. Throws FileError when it opens but cannot
// be read.
std::optional<QStringList> readInstructionsFile();

}  // namespace dlazko
