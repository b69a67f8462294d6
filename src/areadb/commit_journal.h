#pragma once
// SysFile.Jnl: the renames by which a run puts its new database in place,
// written and synced before the first of them, and erased once the run is
// complete. Found at the start of a run, it tells that an earlier run
// stopped among those renames, and which ones to take back.
//
// A text of CR LF lines: a heading, "FROM TO" for each rename in the order
// made (names of the database's files in the system directory), and "end".
// A journal without its last line was cut off before any rename was made.
#include <string>
#include <vector>

#include "areadb/back_up_generations.h"

namespace tarvex {

inline constexpr const char* journalName = "SysFile.Jnl";

// Writes the journal, syncs it and the system directory; with its create
// recorded for the undo, so that a run that stops erases it once the
// renames after it are taken back.
void writeJournal(const std::string& systemDir, const std::vector<FileRename>& renames);

// Reads the journal into `renames`; false when it is not complete or names
// anything but the database's files.
bool readJournal(const std::string& systemDir, std::vector<FileRename>& renames);

}  // namespace tarvex
