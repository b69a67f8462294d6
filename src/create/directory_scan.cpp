// Placeholder until this part is built.
#include "create/directory_scan.h"
#include "run/run_state.h"
namespace tarvex {
void runDirectoryScan(RunState&) {}
void scanDirectory(RunState&, const std::string&) {}
std::string readDiskLabel(const RunState&) { return {}; }
}  // namespace tarvex
