#pragma once
// One line of tarvex.cfg: keyword, one blank, value.
#include <optional>
#include <string>

namespace tarvex {

struct RunSettings;

// A value of the line that fails its check, or the part of it passed over.
struct ConfigLineMistake {
    std::string what;   // "Not a level for LEV", ...
    std::string value;  // as the line gives it
};

// Acts on LEV, LEVUP, LEVDOWN, FLAG, UPLOAD and BACKUPS; every other line,
// and a level that is not valid, changes nothing. In this file LEVUP sets
// the download level and LEVDOWN the upload level. Returns what of a
// known keyword's value was passed over (UPLOAD is checked later, with the
// command line's settings).
std::optional<ConfigLineMistake> applyConfigLine(RunSettings& settings, const std::string& line);

}  // namespace tarvex
