#include "areadb/database_start.h"

#include <cstdint>
#include <string>

#include "areadb/back_up_generations.h"
#include "platform/failure_numbers.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/run_undo.h"
#include "shared/area_database.h"
#include "shared/area_record.h"
#include "shared/run_settings.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

// Takes the pending result of an open that may find its file missing.
// Returns true when it succeeded and false when the file was missing; any
// other failure ends the run with the failure stop.
bool doneUnlessMissing() {
    const IoFailure failure = pendingIoFailure();
    const std::uint16_t number = takeIoResult();
    if (number != 0 && number != fileNotFound) failureStop(failure);
    return number == 0;
}

void createEmpty(RecordFile& file, const std::string& name, std::size_t recordSize) {
    createRecords(file, name, recordSize, OnAbnormalEnd::undo);
    checkIoResult();
}

}  // namespace

bool startNewDatabase(RunState& run, RecordFile& source) {
    const std::string& dir = run.systemDir;
    checkNamesToReplace(dir, run.settings.backupGenerations);
    openRecords(source, dir + areaFileName, areaRecordSize);
    const bool found = doneUnlessMissing();
    setRestoredMessage(" * Run stopped: the database in " + dir + " was restored as it was before the run");
    setUndoFailureNote(" * Run stopped: the database in " + dir +
                       " is as it was before the run, but a work file of the run is left; the next run erases it");
    run.lastAreaNumber = 0;
    createEmpty(run.database.index, dir + newIndexFileName, areaIndexRecordSize);
    createEmpty(run.database.areas, dir + newAreaFileName, areaRecordSize);
    run.database.writtenBackAsAppended = run.settings.sortMode == noSort;  // a sort writes them anew
    return found;
}

}  // namespace tarvex
