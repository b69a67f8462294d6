#pragma once
// What a run finds of an earlier run that did not finish (killed, crashed,
// cut off by a power cut, or stopped with an undo that failed), and how it
// puts the database back as it was before that run. Called once the system
// directory is locked, before anything else is changed.
//
// The traces: SysFile.Jnl, complete, names the renames that were under way
// (areadb/commit_journal.h): each that stands is taken back, newest first.
// The work files SysFile.NDa, SysFile.NId and _LLST_.Tmp beside them hold
// the new database that was never put in place: they are erased, the
// journal first, so that a run cut off while doing this finds what is left
// the next time. SysFile.XDa and SysFile.XId without a journal are the
// dropped oldest back-ups of a run that did finish: they are erased
// without a word.
namespace tarvex {

struct RunState;

// Puts back what the traces show and says so in one line on standard
// error. A failure ends the run with the failure stop, the traces left as
// they are then.
void putBackUnfinishedRun(const RunState& run);

}  // namespace tarvex
