#pragma once
// What the portable part of Scratch (scratch.cpp) asks of its platform side
// (scratch_posix.cpp, scratch_win32.cpp), besides Scratch::run.
#include <string>

namespace tarvex::testing {

// Makes a new, empty directory for a scratch tree and returns its host path.
std::string makeScratchRoot();
// Copies the program under test to `target`.
void copyProgramTo(const std::string& target);
// Where the copy sits in the scratch tree.
extern const char* const programCopy;
// The version text of the banner: the platform tag is the build's.
extern const char* const versionText;

}  // namespace tarvex::testing
