#include "areadb/database_backup.h"

#include <cstdint>
#include <string>

#include "areadb/area_database.h"
#include "areadb/area_record.h"
#include "platform/file_names.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/run_undo.h"
#include "run/run_state.h"

namespace tarvex {

namespace {

constexpr std::uint16_t fileNotFound = 2;

// Takes the pending result of a step that may find its file missing.
// Returns true when the step succeeded and false when the file was missing;
// any other failure ends the run with the failure stop.
bool doneUnlessMissing() {
    const IoFailure failure = pendingIoFailure();
    const std::uint16_t number = takeIoResult();
    if (number != 0 && number != fileNotFound) failureStop(failure);
    return number == 0;
}

void eraseOldBackup(const std::string& name) {
    eraseFile(name);
    takeIoResult();  // no back-up yet, or one that the rename will refuse to replace
}

void moveAside(const std::string& name, const std::string& backupName) {
    renameFile(name, backupName, OnAbnormalEnd::undo);
    doneUnlessMissing();  // missing: the first run
}

void createEmpty(RecordFile& file, const std::string& name, std::size_t recordSize) {
    createRecords(file, name, recordSize, OnAbnormalEnd::undo);
    checkIoResult();
}

}  // namespace

bool startNewDatabase(RunState& run, RecordFile& backup) {
    const std::string& dir = run.systemDir;
    eraseOldBackup(dir + indexBackupName);
    eraseOldBackup(dir + areaBackupName);
    setRestoredMessage(" * Run stopped: the database in " + dir + " was restored as it was before the run");
    moveAside(dir + indexFileName, dir + indexBackupName);
    moveAside(dir + areaFileName, dir + areaBackupName);
    run.lastAreaNumber = 0;
    createEmpty(run.database.index, dir + indexFileName, areaIndexRecordSize);
    createEmpty(run.database.areas, dir + areaFileName, areaRecordSize);
    openRecords(backup, dir + areaBackupName, areaRecordSize);
    return doneUnlessMissing();
}

}  // namespace tarvex
