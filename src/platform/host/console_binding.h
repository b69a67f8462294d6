#pragma once
// Inside the platform layer: the console as every host binds it.

namespace tarvex::host {

// Binds the console to standard output: on POSIX in UTF-8 when the locale
// names it; on Windows as Unicode characters on a console window, else as
// the code-page-437 bytes.
void bindConsole();

}  // namespace tarvex::host
