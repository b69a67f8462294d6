#pragma once
// Text between the tests' byte strings and the wide strings of the Windows
// API: host paths in UTF-8; what the program reads (arguments, environment)
// in code page 437, the program's own.
#include <string>

namespace tarvex::testing {

constexpr unsigned utf8CodePage = 65001;
constexpr unsigned dosCodePage = 437;

std::wstring widen(const std::string& text, unsigned codePage = utf8CodePage);
std::string narrow(const std::wstring& text, unsigned codePage = utf8CodePage);

}  // namespace tarvex::testing
