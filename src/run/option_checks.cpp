// Placeholder until this part is built.
#include "run/option_checks.h"
namespace tarvex {
void checkOptions(RunState&) {}
}  // namespace tarvex
