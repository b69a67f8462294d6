#include "run/driver.h"

#include "areadb/area_database.h"
#include "areadb/area_number_rounding.h"
#include "areadb/area_sort.h"
#include "areadb/database_commit.h"
#include "areadb/rebuild_pass.h"
#include "areadb/unfinished_run.h"
#include "create/directory_scan.h"
#include "create/tic_import.h"
#include "platform/directories.h"
#include "platform/io_result.h"
#include "platform/platform_tag.h"
#include "platform/process.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/short_string.h"
#include "platform/system_lock.h"
#include "platform/text_file.h"
#include "run/command_line.h"
#include "run/config_file.h"
#include "run/console_lines.h"
#include "run/directory_exists.h"
#include "run/option_checks.h"
#include "run/run_state.h"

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

// The conventions of this platform for a lone --help or --version.
void answerHelpOrVersion() {
    if (argumentCount() != 1) return;
    const std::string only = argument(1);
    if (only == "--help") printUsage();
    if (only == "--help" || only == "--version") haltRun(0);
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
    syncAndClose(run.database.index);
    if (run.settings.sortMode != noSort) {
        sortDatabase(run);  // syncs and closes both files
    } else {
        syncAndClose(run.database.areas);
    }
    commitDatabase(run);
}

}  // namespace

std::string versionText() { return cutTo(std::string("1.00") + platformTag(), versionTextMaximum); }

void runTarvex() {
    static RunState run;  // the program-wide state of this run
    printBanner();
    answerHelpOrVersion();
    if (argumentCount() == 0) showUsage();
    fixDirectories(run);
    lockSystemDir(run);
    putBackUnfinishedRun(run);
    readSettings(run);
    runPhases(run);
    haltRun(0);
}

}  // namespace tarvex
