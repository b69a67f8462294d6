#pragma once
// The first steps of every run: the database moved aside to its back-up
// names and created anew, empty. Each step is recorded so that a run that
// stops before its normal end puts SysFile.Dat and SysFile.Idx back exactly
// as they were.
namespace tarvex {

struct RecordFile;
struct RunState;

// Erases the old back-ups, renames SysFile.Idx and SysFile.Dat to
// SysFile._Id and SysFile._Da, creates both new and empty, and opens
// SysFile._Da into `backup`. Returns false on the first run, when there is
// no SysFile._Da. A database file that exists but cannot be moved aside, or
// a back-up that exists but cannot be opened, ends the run with the failure
// stop, the database put back.
bool startNewDatabase(RunState& run, RecordFile& backup);

}  // namespace tarvex
