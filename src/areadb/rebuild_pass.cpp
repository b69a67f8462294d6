// Placeholder until this part is built.
#include "areadb/rebuild_pass.h"
namespace tarvex {
void rebuildDatabase(RunState&) {}
}  // namespace tarvex
