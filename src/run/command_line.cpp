// The commands of the command line, read after tarvex.cfg so that they
// override it.
#include "run/command_line.h"

#include <string>
#include <vector>

#include "platform/notices.h"
#include "platform/process.h"
#include "run/command_table.h"
#include "shared/run_state.h"

namespace tarvex {

void readCommands(RunState& run, int firstCommand) {
    std::vector<std::string> words;
    for (int n = firstCommand; n <= argumentCount(); ++n) words.push_back(argument(n));
    std::string mistake;
    if (applyCommands(run.settings, words, &mistake)) return;
    writeNotice(mistake);
    showUsage();
}

}  // namespace tarvex
