#pragma once
// The run from start to end: banner, directories, settings, checks and the
// phases in their order.
#include <string>

namespace tarvex {

// "1.00" and the platform tag.
std::string versionText();

[[noreturn]] void runTarvex();

}  // namespace tarvex
