#pragma once
// What a run that the failure stop ended says on standard error.
#include <string>

#include "support/scratch.h"

namespace tarvex::testing {

// The line a stopped run writes last on standard error, once it has put
// the database back.
inline const std::string restoredLine =
    " * Run stopped: the database in C:\\BBS\\ was restored as it was before the run\r\n";

// The run ended with the failure stop `number`: that exit code, standard
// error with its "Runtime error" line (after the run's notices, if any) and
// ending with restoredLine.
void expectStoppedAndRestored(const RunResult& result, int number);

}  // namespace tarvex::testing
