// The first argument: the word TIC and the TIC file, or the [Path] of the
// directory scan.
#include "platform/directories.h"
#include "platform/io_result.h"
#include "platform/process.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"
#include "run/command_line.h"
#include "run/path_argument.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

// The parent of the start directory, or empty when it cannot be entered;
// the current directory is the start directory again afterwards.
std::string parentOfStartDir(const std::string& startDir) {
    changeDirectory("..");
    std::string parent;
    if (takeIoResult() == 0) parent = currentDirectory(0, pathArgumentMaximum);
    changeDirectory(startDir);
    checkIoResult();
    return parent;
}

void readPathArgument(RunState& run, const std::string& value) {
    const std::string resolved = value == ".." ? parentOfStartDir(run.startDir) : value;
    std::string& scanPath = run.settings.scanPath;
    scanPath = normalisePathArgument(resolved, run.startDir);
    if (!scanPath.empty() && !canEnterDirectory(scanPath)) scanPath.clear();
}

}  // namespace

int readFirstArgument(RunState& run) {
    const std::string first = cutTo(upperCased(argument(1)), pathArgumentMaximum);
    if (first == "TIC") {
        run.settings.scanPath.clear();
        if (argumentCount() < 2) showUsage();
        run.settings.ticFile = cutTo(argument(2), pathArgumentMaximum);
        return 3;
    }
    readPathArgument(run, first);
    return 2;
}

}  // namespace tarvex
