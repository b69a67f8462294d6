// Placeholder until this part is built.
#include "run/levels.h"
namespace tarvex {
std::optional<std::int16_t> parseNumber(const std::string&) { return std::nullopt; }
std::uint8_t parseLevel(const std::string&) { return 0; }
bool applyFlagLetters(RunSettings&, const std::string&, bool) { return true; }
}  // namespace tarvex
