#pragma once
// The rebuild pass: the database moved aside as its back-up and copied
// back area by area, with PURGE, HIDE, DUPES and RENUMBER.
namespace tarvex {

struct RunState;

// Leaves SysFile.Dat and SysFile.Idx open for appending, lastAreaNumber
// set and the registry filled with the kept download paths.
void rebuildDatabase(RunState& run);

}  // namespace tarvex
