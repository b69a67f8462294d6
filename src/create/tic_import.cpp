// Placeholder until this part is built.
#include "create/tic_import.h"
namespace tarvex {
void importTicAreas(RunState&) {}
}  // namespace tarvex
