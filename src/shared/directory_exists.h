#pragma once
#include <string>

namespace tarvex {

// True when the directory can be entered (a trailing backslash is dropped
// first, so C:\ is tested as C:).
bool directoryExists(const std::string& path);

}  // namespace tarvex
