#pragma once
// F0, F1, F00 and F01: where the numbers of new areas start.
#include <cstdint>

#include "shared/area_number_limit.h"  // highestAreaNumber

namespace tarvex {

struct RunState;

// The last area number after rounding `last` by `numbering` (1 F0, 2 F1,
// 3 F00, 4 F01; 0 leaves it), division truncating toward zero. The result
// may lie above highestAreaNumber; no area is then made with it.
std::int32_t roundedAreaNumber(std::int32_t last, std::uint8_t numbering);

void roundAreaNumber(RunState& run);

}  // namespace tarvex
