// Placeholder until this part is built.
#include "areadb/area_sort.h"
namespace tarvex {
void sortDatabase(RunState&) {}
}  // namespace tarvex
