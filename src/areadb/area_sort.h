#pragma once
// SORT:N and SORT:D: the whole database rewritten in order of the names or
// of the download paths, numbered 1 to n.
namespace tarvex {

struct RunState;

void sortDatabase(RunState& run);

}  // namespace tarvex
