#pragma once
// The [Path] argument brought into the form of scanPath.
#include <string>

namespace tarvex {

// `value` is the upper-cased argument, with ".." already replaced by the
// parent of the start directory (empty when that cannot be entered).
// "." becomes the start directory, a leading backslash gets its drive, a
// relative name of two or more characters gets the start directory in
// front, and one trailing backslash is dropped. A value of one character
// and one whose second character is a colon keep their form.
std::string normalisePathArgument(const std::string& value, const std::string& startDir);

}  // namespace tarvex
