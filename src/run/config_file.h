#pragma once
// tarvex.cfg beside the program: the sysop's standing defaults for new
// areas (LEV, LEVUP, LEVDOWN, FLAG, UPLOAD).
#include <string>

namespace tarvex {

struct RunState;

// A value that fails its check is passed over with a line on standard
// error that names the file's line.
void readConfigFile(RunState& run);

// The line on standard error that follows a failed check of an UPLOAD
// that tarvex.cfg set: which line of which file it came from.
std::string uploadOriginNotice(const RunState& run);

}  // namespace tarvex
