#pragma once
// What a run left in a directory of the scratch tree, by DOS name: the
// database files and their back-ups and work files, whatever the case of
// their host names.
#include <map>
#include <string>

#include "support/scratch.h"

namespace tarvex::testing {

// The marker that stands for a directory's content.
inline const std::string directoryMarker = "<directory>";

// Every entry of `relative` (default C:\BBS), its name upper-cased, with
// its bytes, or directoryMarker for a directory.
std::map<std::string, std::string> filesIn(const Scratch& scratch, const std::string& relative = "c/BBS");

}  // namespace tarvex::testing
