#pragma once

#include <QStringList>
#include <optional>

// "Dlazko.txt": an optional text that replaces the built-in instructions,
// in Windows-1250.
namespace dlazko {

extern const QString InstructionsFileName;

// The most the instructions may hold: a text meant to be read, which the
// window shows whole. A longer one is refused before it is split into lines.
constexpr qint64 InstructionsByteLimit = 1024 * 1024;
constexpr qsizetype InstructionsLineLimit = 10000;

// The lines of "Dlazko.txt" in the current directory, or nothing when it
// cannot be opened for reading. Throws Failure when it opens but cannot
// be read, and "File too large: <path>" beyond either limit.
std::optional<QStringList> readInstructionsFile();

}  // namespace dlazko
