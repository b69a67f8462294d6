#pragma once
// The steps of a run that must be taken back when the run does not reach
// its normal end: after a failure stop, after haltRun with a code other
// than 0, and after an interruption (platform/interruption.h). A step is
// recorded by passing OnAbnormalEnd::undo to renameFile or createRecords; the layer
// holds interruptions off between the step and its record. The steps are
// undone newest first (a created file is erased, a rename is renamed back),
// which needs no free space; then the restored message is written as one
// line on standard error. When a step cannot be taken back, the undo stops
// there and writes the failure note of that step instead, followed by what
// failed and why.
#include <string>

namespace tarvex {

enum class OnAbnormalEnd { keep, undo };

// The line written after recorded steps have been undone.
void setRestoredMessage(const std::string& message);

// The note written when a step recorded from now on cannot be taken back:
// where the database is while that step stands.
void setUndoFailureNote(const std::string& note);

// The run has reached its normal end: nothing will be undone, once the
// console has been written out (if that fails, the failure is left pending
// and the steps stay), and an interruption from then on is passed over.
void commitRun();

}  // namespace tarvex
