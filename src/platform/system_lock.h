#pragma once
// The system directory belongs to one run at a time. A run renames the
// database to its back-ups and writes it anew; a second run started on the
// same directory meanwhile would erase those back-ups, the only copy of the
// database as it was. So each run takes an exclusive lock on the directory
// itself (no lock file is left in the sysop's directory) and holds it until
// the process ends.
#include <string>

namespace tarvex {

// Locks the directory `dosPath` for the rest of the process, without
// waiting. False when another process holds the lock. True when this run
// holds it, and also where the file system has no such lock to give (the
// run then goes on unguarded, as on DOS). A directory that cannot be opened
// leaves its failure pending (and gives true).
bool lockSystemDirectory(const std::string& dosPath);

}  // namespace tarvex
