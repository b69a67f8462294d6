#pragma once
// The TIC import: a new area for every AREA line of the TIC processor's
// configuration whose path has no area yet.
namespace tarvex {

struct RunState;

void importTicAreas(RunState& run);

}  // namespace tarvex
