#pragma once
// The end of every run that completes: the new database, written and
// synced under its work names, takes the place of SysFile.Dat and
// SysFile.Idx, which become the back-ups, each older back-up moving one
// generation back (areadb/back_up_generations.h).
//
// A power cut at any moment leaves the database either as it was before
// the run or as the run made it: the file lists and the new database are
// on the disk before the first rename, the renames are named in SysFile.Jnl
// (areadb/commit_journal.h) before they are made, and the run is complete
// when the journal has been erased and that is on the disk. A run that
// stops among the renames takes them back itself; one that could not (a
// kill, a crash, a power cut, a failed undo) leaves the journal, and the
// next run takes them back (areadb/unfinished_run.h).
namespace tarvex {

struct RunState;

// Expects the new database closed and synced. Afterwards nothing that the
// run did is taken back.
void commitDatabase(RunState& run);

}  // namespace tarvex
