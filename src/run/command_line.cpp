// Placeholder until this part is built.
#include "run/command_line.h"
namespace tarvex {
int readFirstArgument(RunState&) { return 2; }
void readCommands(RunState&, int) {}
}  // namespace tarvex
