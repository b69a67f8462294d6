#pragma once
// The one upper-casing of the program: a-z and the eight accented letters
// of code page 437 that have a capital there; every other byte unchanged.
#include <array>
#include <string>
#include <string_view>

namespace tarvex {

// The capital of every byte (itself where it has none).
extern const std::array<unsigned char, 256> capitalOf;

inline char upperCase(char character) { return static_cast<char>(capitalOf[static_cast<unsigned char>(character)]); }

std::string upperCased(std::string_view text);
void upperCaseInPlace(std::string& text);

}  // namespace tarvex
