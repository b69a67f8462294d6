#pragma once
// The run from start to end: banner, directories, settings, checks and the
// phases in their order.
#include <string>

namespace tarvex {

// The version of the build (the project version, TARVEX_VERSION) and the
// platform tag.
std::string versionText();

[[noreturn]] void runTarvex();

}  // namespace tarvex
