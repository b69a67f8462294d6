#pragma once
// The grammar of an AREA line of a TIC processor's configuration.
#include <optional>
#include <string>

namespace tarvex {

struct TicAreaLine {
    std::string path;  // ends in a backslash
    std::string tag;   // may be empty
};

// Reads an upper-cased line: "AREA" and one blank at its very start, then
// blanks, the path up to the next blank, blanks, and the tag up to the
// next blank; what follows the tag is ignored. The path gets a backslash
// when it lacks one. Any other line is no AREA line.
std::optional<TicAreaLine> parseTicAreaLine(const std::string& line);

}  // namespace tarvex
