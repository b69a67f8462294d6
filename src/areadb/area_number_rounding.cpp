// Placeholder until this part is built.
#include "areadb/area_number_rounding.h"
#include "run/run_state.h"
namespace tarvex {
std::int32_t roundedAreaNumber(std::int32_t last, std::uint8_t) { return last; }
void roundAreaNumber(RunState&) {}
}  // namespace tarvex
