#pragma once
// Inside the Windows layer: the program's code-page-437 texts and the
// UTF-16 texts of the Windows API.
#include <string>
#include <string_view>

namespace tarvex::win32 {

// Each code-page-437 byte as its character.
std::wstring wideFromCp437(std::string_view text);

// Each character as its code-page-437 byte; a character without a form
// there (and half of a surrogate pair) becomes `replacement`. Backslashes
// stay, so a path keeps its separators.
std::string cp437FromWide(std::wstring_view text, char replacement);

// The character that stands in names and paths for one that code page 437
// does not have.
inline constexpr char nameReplacement = '_';

}  // namespace tarvex::win32
