#include "areadb/database_commit.h"

#include <string>
#include <vector>

#include "areadb/back_up_generations.h"
#include "areadb/commit_journal.h"
#include "platform/durable_storage.h"
#include "platform/file_names.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/run_undo.h"
#include "platform/text_file.h"
#include "shared/area_database.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

// The lists that the areas name are on the disk before the areas are.
void syncFileLists(const RunSettings& settings) {
    for (const std::string* directory : {&settings.copyListOpenDir, &settings.createListOpenDir}) {
        if (directory->empty()) continue;
        syncDriveOf(*directory);
        checkIoResult();
    }
}

// Where the database of before the run is while a rename stands, for the
// message of an undo that cannot take it back.
std::string whereTheOldDatabaseIs(const std::string& systemDir, const FileRename& rename) {
    const std::string stopped = " * Run stopped, and putting the database in " + systemDir + " back failed: ";
    const std::string putBack = "; the next run puts it back";
    if (rename.from == areaFileName) return stopped + "it is in SysFile._Da and SysFile.Idx" + putBack;
    if (rename.from == indexFileName || rename.to == areaFileName || rename.to == indexFileName) {
        return stopped + "it is in SysFile._Da and SysFile._Id" + putBack;
    }
    return stopped + "it is in SysFile.Dat and SysFile.Idx, but not all its back-ups are under their names" +
           putBack;
}

void makeRenames(const std::string& systemDir, const std::vector<FileRename>& renames) {
    for (const FileRename& rename : renames) {
        setUndoFailureNote(whereTheOldDatabaseIs(systemDir, rename));
        renameFile(systemDir + rename.from, systemDir + rename.to, OnAbnormalEnd::undo);
        checkIoResult();
    }
}

// The run is complete once the journal is gone. Standard output is written
// out before, so that nothing after it can fail the run and take the
// renames back without their journal.
//
// One sync of the directory puts the renames and the erase on the disk
// together: the file system keeps the order of the renames and erases in
// one directory, so a power cut before it leaves the journal whenever it
// leaves any of the renames, and the next run takes them back.
void eraseJournal(const std::string& systemDir) {
    flushText(console());
    checkIoResult();
    eraseFile(systemDir + journalName);
    checkIoResult();
    commitRun();
    checkIoResult();
    syncDirectory(systemDir);
    checkIoResult();
}

// The dropped generation and the sort's work file; what cannot be erased
// now is erased by the next run.
void eraseLeftovers(const std::string& systemDir) {
    for (const char* name : {droppedAreaName, droppedIndexName, sortWorkFileName}) {
        if (entryKindOf(systemDir + name) == EntryKind::file) eraseFile(systemDir + name);
        const IoFailure failure = pendingIoFailure();
        if (takeIoResult() == 0) continue;
        writeNotice(" * Could not erase " + failure.dosPath + " (" + failure.reason + "); the next run erases it");
    }
}

}  // namespace

void commitDatabase(RunState& run) {
    const std::string& dir = run.systemDir;
    syncFileLists(run.settings);
    const std::vector<FileRename> renames = putInPlaceRenames(dir, run.settings.backupGenerations);
    writeJournal(dir, renames);
    makeRenames(dir, renames);
    eraseJournal(dir);
    eraseLeftovers(dir);
}

}  // namespace tarvex
