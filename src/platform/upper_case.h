#pragma once
// The one upper-casing of the program: a-z and the eight accented letters
// of code page 437 that have a capital there; every other byte unchanged.
#include <string>
#include <string_view>

namespace tarvex {

char upperCase(char character);
std::string upperCased(std::string_view text);

}  // namespace tarvex
