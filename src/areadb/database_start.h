#pragma once
// The first steps of every run: SysFile.Dat opened for the copy, and the
// new database created empty under its work names. The creates are
// recorded so that a run that stops before its normal end leaves nothing
// of them behind; SysFile.Dat and SysFile.Idx are not touched until the
// end of the run.
namespace tarvex {

struct RecordFile;
struct RunState;

// Opens SysFile.Dat into `source` and creates SysFile.NId and SysFile.NDa
// empty. Returns false on the first run, when there is no SysFile.Dat. A
// SysFile.Dat that exists but cannot be opened ends the run with the
// failure stop before anything is created.
bool startNewDatabase(RunState& run, RecordFile& source);

}  // namespace tarvex
