// The first argument: the word TIC and the TIC file, or the [Path] of the
// directory scan.
#include "platform/directories.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/process.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"
#include "run/command_line.h"
#include "run/path_argument.h"
#include "run/scan_path_notice.h"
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

// "-" names no directory on purpose: the usual first argument of a run
// without a scan, which needs no word.
constexpr const char* noScanArgument = "-";

void readPathArgument(RunState& run, const std::string& value) {
    const std::string resolved = value == ".." ? parentOfStartDir(run.startDir) : value;
    if (resolved.empty()) writeNotice(noParentNotice());
    std::string& scanPath = run.settings.scanPath;
    scanPath = normalisePathArgument(resolved, run.startDir);
    if (scanPath.empty()) return;
    const DirectoryProbe probe = probeDirectory(scanPath);
    if (probe == DirectoryProbe::enterable) return;
    if (value != noScanArgument) writeNotice(noScanNotice(probe, scanPath));
    takeIoResult();
    scanPath.clear();
}

}  // namespace

int readFirstArgument(RunState& run) {
    const std::string first = cutTo(upperCased(argument(1)), pathArgumentMaximum);
    if (first == "TIC") {
        run.settings.scanPath.clear();
        if (argumentCount() < 2) {
            writeNotice(" * TIC needs the TIC file after it");
            showUsage();
        }
        run.settings.ticFile = cutTo(argument(2), pathArgumentMaximum);
        return 3;
    }
    readPathArgument(run, first);
    return 2;
}

}  // namespace tarvex
