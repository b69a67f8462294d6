#pragma once
// The description of a scanned directory, from its line in the parent
// directory's Descript.Ion. It replaces the area name built from the path.
#include <string>

namespace tarvex {

// The file in a directory that describes its subdirectories.
inline constexpr const char* descriptionFileName = "Descript.Ion";

// The description that `line` gives `dirName` (upper case): the line's
// first word, upper-cased, is the name, one blank follows; the rest
// without its leading blanks, cut to 69. Empty when the line is not for
// `dirName` or describes nothing.
std::string descriptionInLine(std::string line, const std::string& dirName);

// The description of `dirName` in the parent directory's Descript.Ion
// (the last matching line wins), or empty, also when the file cannot be
// opened.
std::string readDirectoryDescription(const std::string& dirName);

}  // namespace tarvex
