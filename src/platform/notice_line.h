#pragma once
// The program's notices: lines on standard error about what a run kept or
// passed over and why, beside the console's output.
#include <string>

namespace tarvex {

// Writes the code-page-437 text and CR LF to standard error, shown as the
// console shows its text. A failure to write it is passed over: a notice
// never ends a run.
void writeNoticeLine(const std::string& text);

}  // namespace tarvex
