#pragma once
// Code page 437, the character set of the program's texts, and UTF-8, the
// character set of host names and of a UTF-8 terminal.
#include <string>
#include <string_view>

namespace tarvex {

// Bytes 0..127 stay as they are; bytes 128..255 become their code-page-437
// characters in UTF-8.
std::string utf8FromCp437(std::string_view text);

// One character in UTF-8.
std::string utf8FromCharacter(char32_t character);

// True when `text` (UTF-8) is the same bytes in code page 437, as plain
// ASCII without a backslash is: cp437FromUtf8 gives it back as it is.
bool readsAsItselfInCp437(std::string_view text);

// Each UTF-8 character becomes its code-page-437 byte; a character that has
// no form there and every byte that is not valid UTF-8 become
// `replacement`, and so does a backslash.
std::string cp437FromUtf8(std::string_view text, char replacement);

}  // namespace tarvex
