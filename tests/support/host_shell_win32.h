#pragma once
// Commands for the host's Unix shell, from a program under Wine: the script
// is written into a folder of the Wine prefix, /bin/sh is started through
// Wine, and its exit status, written to a file as its last step, marks its
// end (Wine does not wait for a Unix process).
#include <string>

namespace tarvex::testing {

// Runs `commands` (with `set -e`); throws with their output when they fail.
void runHostShell(const std::string& commands);
// A text as one word of the shell.
std::string shellWord(const std::string& text);

}  // namespace tarvex::testing
