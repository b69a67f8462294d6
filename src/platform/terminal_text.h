#pragma once
// Text on its way to a terminal: the control characters in it (names,
// Descript.Ion and TIC lines may hold an escape sequence) are shown, never
// obeyed. Written to a file or a pipe, the text goes out as it is.
#include <string>
#include <string_view>

namespace tarvex {

// The picture code page 437 draws for a control character (0..31, 127).
char32_t controlPicture(unsigned char control);

// True for the characters that a terminal would obey: 0..31 but CR and LF,
// and 127.
bool isShownControl(char32_t character);

// `bytes` with every control character but CR and LF made visible: in
// UTF-8 text as its code-page-437 picture (and a C1 control, U+0080 to
// U+009F, as "?"), otherwise as "?".
std::string shownOnTerminal(std::string_view bytes, bool utf8);

}  // namespace tarvex
