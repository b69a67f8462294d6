#pragma once
// Inside the Windows layer: the lines of the failure stop on standard
// error, written as the console is (host/console_binding.h).
#include <string_view>

namespace tarvex::win32 {

// Writes code-page-437 text to standard error, the same way; a failure is
// passed over (this is the last thing a run does).
void writeToStandardError(std::string_view text);

}  // namespace tarvex::win32
