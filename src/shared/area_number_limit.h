#pragma once
// Area numbers are signed 16-bit in the database files. A number past the
// highest one is never written: the run stops with a message instead, and
// the database is put back as it was before the run.
#include <cstdint>

namespace tarvex {

struct RunState;

inline constexpr std::int32_t highestAreaNumber = 32767;

// Does nothing when `number` fits an area number. Otherwise ends the open
// listing line, prints " * Area number above 32767 (" number ")" and ends
// the run with exit code 1.
void checkAreaNumberLimit(RunState& run, std::int32_t number);

}  // namespace tarvex
