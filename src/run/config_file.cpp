// Placeholder until this part is built.
#include "run/config_file.h"
namespace tarvex {
void readConfigFile(RunState&) {}
}  // namespace tarvex
