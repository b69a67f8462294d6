#include "run/driver.h"

#include "areadb/area_number_rounding.h"
#include "areadb/area_sort.h"
#include "areadb/database_commit.h"
#include "areadb/rebuild_pass.h"
#include "areadb/unfinished_run.h"
#include "create/directory_scan.h"
#include "create/tic_import.h"
#include "platform/directories.h"
#include "platform/drive_settings.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/platform_tag.h"
#include "platform/preview.h"
#include "platform/process.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/short_string.h"
#include "platform/system_lock.h"
#include "platform/text_file.h"
#include "platform/upper_case.h"
#include "run/command_line.h"
#include "run/config_file.h"
#include "run/database_lister.h"
#include "run/option_checks.h"
#include "shared/area_database.h"
#include "shared/console_lines.h"
#include "shared/directory_exists.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

constexpr std::size_t versionTextMaximum = 16;
constexpr std::size_t startDirMaximum = 255;
constexpr std::size_t programDirMaximum = 255;
constexpr std::size_t systemDirMaximum = 255;

void printBanner() {
    printLine("");
    printLine("TARVEX; MerrowBBS Scan-Disk utility, Version " + versionText());
    printLine("         Copyright (c) 2026 the tarvex developers");
    printLine("");
}

// The ways of asking for help that sysops type out of habit: --help, and
// -h, -?, /?, /h and -help in either case. No directory is called so.
bool asksForHelp(const std::string& typed) {
    if (typed == "--help") return true;
    const std::string word = upperCased(typed);
    return word == "-H" || word == "-?" || word == "/?" || word == "/H" || word == "-HELP";
}

// tarvex --dry-run, followed by the arguments of a run: that run, with the
// disk left as it is. With --list it lists as ever, with --help it helps.
void takePreviewOption() {
    if (argumentCount() == 0 || argumentAsTyped(1) != "--dry-run") return;
    dropFirstArgument();
    startPreview();
}

// A lone request for help or for the version is answered before anything
// is read or written.
void answerHelpOrVersion() {
    if (argumentCount() != 1) return;
    const std::string only = argumentAsTyped(1);
    const bool help = asksForHelp(only);
    if (help) printUsage();
    if (help || only == "--version") haltRun(0);
}

std::string withTrailingBackslash(std::string path, std::size_t maximum) {
    if (path.empty() || path.back() != '\\') path = cutTo(path + "\\", maximum);
    return path;
}

void fixDirectories(RunState& run) {
    run.startDir = currentDirectory(0, startDirMaximum);
    const std::string programDir = splitPath(expandPath(programPath())).directory;
    run.programDir = withTrailingBackslash(cutTo(programDir, programDirMaximum), programDirMaximum);

    const std::string merrow = environmentValue("MERROW");
    if (merrow.empty()) {
        printLine(" * undefined env var MERROW");
        haltRun(1);
    }
    run.systemDir = withTrailingBackslash(cutTo(merrow, systemDirMaximum), systemDirMaximum);
    if (!directoryExists(run.systemDir)) {
        printLine(" * invalid env var MERROW");
        haltRun(1);
    }
}

// From here to the end of the process no other run works on SystemDir.
void lockSystemDir(const RunState& run) {
    const bool locked = lockSystemDirectory(run.systemDir);
    checkIoResult();
    if (!locked) {
        printLine(" * Another tarvex is working on MERROW (" + run.systemDir + ")");
        haltRun(1);
    }
}

void readSettings(RunState& run) {
    run.settings.ticFile.clear();
    const int firstCommand = readFirstArgument(run);
    storeDefaults(run.settings);
    run.listingFirstLine = true;
    readConfigFile(run);
    readCommands(run, firstCommand);
    if (run.settings.purgeInvalid) run.settings.hideInvalid = false;
    checkOptions(run);
}

void runPhases(RunState& run) {
    rebuildDatabase(run);
    writeOutDatabase(run.database);
    if (run.settings.numbering != 0) roundAreaNumber(run);
    run.newAreaCount = 0;
    if (!run.settings.ticFile.empty()) {
        importTicAreas(run);
        writeOutDatabase(run.database);
    }
    if (!run.settings.scanPath.empty()) {
        runDirectoryScan(run);
        writeOutDatabase(run.database);
    }
    if (run.settings.sortMode != noSort) {
        sortDatabase(run);  // writes both files anew, syncs and closes them
    } else {
        syncAndCloseDatabase(run.database);
    }
    commitDatabase(run);
}

}  // namespace

std::string versionText() { return cutTo(std::string(TARVEX_VERSION) + platformTag(), versionTextMaximum); }

void runTarvex() {
    // The program-wide state of this run, never taken apart: the process
    // ends without freeing the thousands of keys and names it holds.
    static RunState& run = *new RunState;
    takePreviewOption();
    if (asksForList()) listDatabase();  // its output is the list alone
    printBanner();
    answerHelpOrVersion();
    if (argumentCount() == 0) showUsage();
    for (const std::string& notice : unusableDriveSettings()) writeNotice(notice);
    fixDirectories(run);
    lockSystemDir(run);
    putBackUnfinishedRun(run);
    readSettings(run);
    runPhases(run);
    haltRun(0);
}

}  // namespace tarvex
