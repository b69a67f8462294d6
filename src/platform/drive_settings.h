#pragma once
// The settings that give the drives their host directories, checked once
// at the start of a run: a setting that gives no drive is most likely a
// mistake that would otherwise show only as a missing scan or a MERROW
// message.
#include <string>
#include <vector>

namespace tarvex {

// One line for standard error for every drive setting that gives no drive
// (a relative path, a directory that is not there, an empty value); none
// where the drives are the system's own; and one for a TARVEX_NAMES that
// names no view of the names.
std::vector<std::string> unusableDriveSettings();

}  // namespace tarvex
