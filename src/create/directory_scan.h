#pragma once
// The directory scan: one new area for every directory below scanPath
// that holds a file list and has no area yet.
#include <string>

namespace tarvex {

struct RunState;

void runDirectoryScan(RunState& run);
// Makes at most one area for the current directory, then descends into
// its subdirectories in byte order of their names. `dirName` is the name
// the directory was entered by.
void scanDirectory(RunState& run, const std::string& dirName);
// The label of the current drive without its dot, or empty (LABEL off,
// or no label).
std::string readDiskLabel(const RunState& run);

}  // namespace tarvex
