// Placeholder until this part is built.
#include "run/command_line.h"
#include "platform/run_end.h"
namespace tarvex {
int readFirstArgument(RunState&) { return 2; }
void readCommands(RunState&, int) {}
void showUsage() { haltRun(1); }
}  // namespace tarvex
