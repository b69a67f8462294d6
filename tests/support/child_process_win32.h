#pragma once
// A Windows program run to its end: the command line quoted as the C
// run-time reads it back, the environment exactly as given, standard input
// from NUL, standard output and standard error read in full.
#include <map>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace tarvex::testing {

RunResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& env, const std::string& workDir);

}  // namespace tarvex::testing
