#pragma once
// Texts for scripts: a CSV field and a JSON string, both in UTF-8.
#include <string>
#include <string_view>

namespace tarvex {

// The field as it stands when it holds no comma, quote, CR or LF and does
// not begin or end with a blank; otherwise in quotes, each quote doubled.
std::string csvField(std::string_view utf8);

// In quotes, with the quote, the backslash and every control character
// escaped; the other characters as they are.
std::string jsonString(std::string_view utf8);

}  // namespace tarvex
