#pragma once

#include <QString>

// The player's own folder for the game's files, used when the game is
// started from the desktop menu instead of in a folder of the player's
// choosing.
namespace dlazko {

// The folder: "dlazko" in the user's data folder ($XDG_DATA_HOME, by
// default ~/.local/share), as an absolute path. Throws Failure, naming the
// folder, when the environment gives no usable place for it: HOME unset or
// not a folder (where XDG_DATA_HOME does not say otherwise), a relative
// path, or a path so long that the names of the game's files in it (the
// lock file, the temporary file of a save) are longer than the system takes.
// The path keeps every byte of the environment's names (see NativePath.h).
QString dataFolderPath();

// Makes the folder when it is missing, copies into it each of the sample
// sounds from `samplesFolder` that it does not hold (the player's own files
// are never replaced) and makes it the current folder. Throws Failure,
// naming the folder, at the first step that fails, and when the folder, as
// the system names it once entered, leaves no room for the game's file names.
void enterDataFolder(const QString& folder, const QString& samplesFolder);

// One of the game's files by its bare name, in the folder it plays in: the
// current folder, every byte of its path kept.
QString fullPathInCurrentDirectory(const QString& bareName);

}  // namespace dlazko
