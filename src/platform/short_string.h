#pragma once
// Text values of the program: single-byte characters in code page 437, held
// in std::string. A variable with a declared maximum keeps only that many
// characters of a longer text.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvex {

// The first `maximum` characters of `text`.
inline std::string cutTo(std::string_view text, std::size_t maximum) {
    return std::string(text.substr(0, maximum));
}

}  // namespace tarvex
