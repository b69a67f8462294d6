#pragma once
// The line on standard error that says which word of the command line
// stopped the run at the usage screen, and why.
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// A word that is no command; `keywords` are the commands there are, so
// that a near miss (PRUGE) can be named.
std::string unknownCommandNotice(const std::string& word, const std::vector<std::string_view>& keywords);

// A command that takes a value came last.
std::string missingValueNotice(std::string_view keyword);

// LEV, LEVDOWN or LEVUP with a value that is no level.
std::string badLevelNotice(std::string_view keyword, const std::string& value);

// GROUP with a value that is no number from 0 to 255.
std::string badGroupNotice(const std::string& value);

// FLAG with a character that is no FLAG letter.
std::string badFlagNotice(const std::string& value);

}  // namespace tarvex
