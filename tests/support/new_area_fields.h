#pragma once
// The settings that a run gave a new area, read back from the SysFile.Dat
// that the run left in the scratch tree's system directory.
#include <cstdint>
#include <string>

#include "support/scratch.h"

namespace tarvex::testing {

struct NewAreaSettings {
    unsigned accessLevel = 0;
    unsigned downloadLevel = 0;
    unsigned uploadLevel = 0;
    unsigned group = 0;
    unsigned attributes = 0;
    unsigned cdromFlag = 0;
    std::string uploadPathField;  // all 40 bytes
};

// Record n of C:\BBS\SysFile.Dat (found by its name in any case).
NewAreaSettings newAreaSettings(const Scratch& scratch, std::size_t n = 0);

}  // namespace tarvex::testing
