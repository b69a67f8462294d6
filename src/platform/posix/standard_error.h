#pragma once
// Inside the POSIX layer: lines on standard error (the failure stop's, the
// program's notices), shown safely when it is a terminal.
#include <string>

namespace tarvex::posix {

// Writes `text` (in the console's character set) to standard error; a
// failure is passed over, as nothing is left to report it to.
void writeToStandardError(const std::string& text);

}  // namespace tarvex::posix
