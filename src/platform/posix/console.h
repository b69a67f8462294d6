#pragma once
// Inside the POSIX layer: the console bound to standard output.

namespace tarvex::posix {

// Binds the console to standard output, in UTF-8 when the locale names it.
void bindConsole();

}  // namespace tarvex::posix
