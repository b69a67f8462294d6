#pragma once
// Inside the Windows layer: the console bound to standard output, and the
// lines of the failure stop on standard error.
#include <string_view>

namespace tarvex::win32 {

// Binds the console to standard output; on a console window the text goes
// out as Unicode characters, elsewhere as the code-page-437 bytes.
void bindConsole();

// Writes code-page-437 text to standard error, the same way; a failure is
// passed over (this is the last thing a run does).
void writeToStandardError(std::string_view text);

}  // namespace tarvex::win32
