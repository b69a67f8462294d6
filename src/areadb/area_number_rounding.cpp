#include "areadb/area_number_rounding.h"

#include <cstdint>
#include <limits>

#include "shared/run_state.h"

namespace tarvex {

namespace {

// The values of `numbering`.
constexpr std::uint8_t numberingF0 = 1;
constexpr std::uint8_t numberingF1 = 2;
constexpr std::uint8_t numberingF01 = 4;

// The next number rounded up to a multiple of `step`, division truncating
// toward zero: numbers below zero move toward zero.
std::int64_t roundedUp(std::int64_t next, std::int64_t step) { return (next + step - 1) / step * step; }

}  // namespace

std::int32_t roundedAreaNumber(std::int32_t last, std::uint8_t numbering) {
    if (numbering < numberingF0 || numbering > numberingF01) return last;
    // Wide enough that no step can overflow, whatever `last` is.
    std::int64_t next = std::int64_t{last} + 1;
    next = roundedUp(next, numbering <= numberingF1 ? 10 : 100);
    if (numbering == numberingF1 || numbering == numberingF01) next += 1;
    const std::int64_t rounded = next - 1;
    // Kept in the type rather than wrapped: only a last number within a
    // hundred of its top is rounded beyond it, far above highestAreaNumber.
    constexpr std::int64_t top = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded > top ? top : rounded);
}

void roundAreaNumber(RunState& run) {
    run.lastAreaNumber = roundedAreaNumber(run.lastAreaNumber, run.settings.numbering);
}

}  // namespace tarvex
