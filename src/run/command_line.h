#pragma once
// The command line: the first argument ([Path] or TIC ticfile) and the
// keyword commands, and the usage screen.
namespace tarvex {

struct RunState;

// Sets ticFile (TIC form) or scanPath ([Path] form, normalised, emptied
// when it cannot be entered); returns the position of the first command.
int readFirstArgument(RunState& run);

// Reads the commands from `firstCommand` on into the settings.
void readCommands(RunState& run, int firstCommand);

// Prints the usage screen.
void printUsage();

// Prints the usage screen and ends the run with exit code 1.
[[noreturn]] void showUsage();

}  // namespace tarvex
