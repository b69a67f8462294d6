#pragma once
// Inside the POSIX layer: the undo of the recorded steps of a run, called
// by the ways a run ends abnormally (the failure stop, haltRun with a code
// other than 0, an interruption). Safe to call more than once; only the
// first call acts.
namespace tarvex::posix {

void undoRecordedSteps();

}  // namespace tarvex::posix
