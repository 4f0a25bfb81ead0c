#pragma once

#include <optional>

namespace dlazko {

// What the command line asks of a run.
struct CommandLine {
    // Play in the player's data folder instead of the current folder.
    bool dataFolder = false;
    // Set when the run ends here: after the usage or the version has been
    // printed (0), or could not be written (1), or after a refused command
    // line (2).
    std::optional<int> exitCode;
};

// Reads the options before any window system is needed, so that --help,
// --version and a wrong option work without a display. Prints the usage or
// the version on standard output, or what is wrong and the usage on
// standard error. The application's name and version must be set.
CommandLine readCommandLine(int argc, char* argv[]);

}  // namespace dlazko
