// Placeholder until this part is built.
#include "create/new_area_builder.h"
namespace tarvex {
void beginNewArea(RunState&, const std::string&, const std::string&) {}
std::string areaNameFromPath(const std::string&, const std::string&) { return {}; }
void appendNewArea(RunState&) {}
}  // namespace tarvex
