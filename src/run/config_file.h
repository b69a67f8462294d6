#pragma once
// tarvex.cfg beside the program: the sysop's standing defaults for new
// areas (LEV, LEVUP, LEVDOWN, FLAG, UPLOAD).
namespace tarvex {

struct RunState;

void readConfigFile(RunState& run);

}  // namespace tarvex
