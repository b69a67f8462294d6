#pragma once
// The checks of COPYFBBS, CREATEFBBS, UPLOAD and LOOK before anything is
// written; a failed check prints its message and ends the run with 1.
namespace tarvex {

struct RunState;

void checkOptions(RunState& run);

}  // namespace tarvex
