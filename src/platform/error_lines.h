#pragma once
// The program's own lines on standard error (" * ..."): warnings, and what
// a run did beside its listing. What standard output holds is written out
// first, so that on a terminal the lines come in the order they were made.
// A failure to write to standard error is passed over.
#include <string>

namespace tarvex {

void printErrorLine(const std::string& text);

}  // namespace tarvex
