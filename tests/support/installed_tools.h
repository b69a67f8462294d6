#pragma once
// The host's tools that some tests need (an ISO 9660 mastering program),
// looked for on the PATH; a test skips itself where they are missing.
#include <string>

namespace tarvex::testing {

// The program can be started by that name.
bool installed(const std::string& program);

// The command that masters an ISO 9660 image with mkisofs's options
// (xorriso's mkisofs emulation, else genisoimage); empty when neither is
// installed.
std::string masteringCommand();

}  // namespace tarvex::testing
