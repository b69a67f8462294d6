#pragma once
// The keyword commands of the command line and what each sets.
#include <string>
#include <vector>

namespace tarvex {

struct RunSettings;

// Applies the commands in `words` in order; a command with a value uses
// up the word after it, whatever that word reads like. False at the first
// unknown keyword, missing value or bad value (the run then shows the
// usage screen); `mistake`, when given, then holds the line that names the
// word and why.
bool applyCommands(RunSettings& settings, const std::vector<std::string>& words, std::string* mistake = nullptr);

}  // namespace tarvex
