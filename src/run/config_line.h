#pragma once
// One line of tarvex.cfg: keyword, one blank, value.
#include <string>

namespace tarvex {

struct RunSettings;

// Acts on LEV, LEVUP, LEVDOWN, FLAG and UPLOAD; every other line, and a
// level that is not valid, changes nothing. In this file LEVUP sets the
// download level and LEVDOWN the upload level.
void applyConfigLine(RunSettings& settings, const std::string& line);

}  // namespace tarvex
