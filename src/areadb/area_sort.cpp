#include "areadb/area_sort.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "areadb/database_commit.h"
#include "areadb/records_in_file_order.h"
#include "areadb/records_in_order.h"
#include "areadb/sort_list.h"
#include "platform/file_names.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/run_undo.h"
#include "platform/text_file.h"
#include "shared/area_database.h"
#include "shared/area_record.h"
#include "shared/console_lines.h"
#include "shared/progress_listing.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

// Record positions and the new numbers are signed 16-bit.
constexpr std::int64_t mostAreasToSort = 32767;

std::string inSystemDir(const RunState& run, const char* name) { return run.systemDir + name; }

// A database too large to number 1 to n is left as the run made it,
// complete and unsorted, before anything is renamed.
void refuseIfTooMany(RunState& run, std::int64_t count) {
    if (count <= mostAreasToSort) return;
    printCountLine(" * Too many Areas to sort (", count, ")");
    syncAndCloseDatabase(run.database);
    commitDatabase(run);
    haltRun(1);
}

// The record positions of the new database's areas, in the order of the
// sort; the keys are gone before the records are read back.
std::vector<std::int32_t> sortedPositions(RunState& run) {
    RecordFile& areas = run.database.areas;
    const std::int64_t count = recordCount(areas);
    checkIoResult();
    refuseIfTooMany(run, count);
    SortList list(run.settings.sortMode);
    list.reserve(static_cast<std::size_t>(count));
    seekRecord(areas, 0);
    checkIoResult();
    RecordsInFileOrder records(areas);
    while (const std::uint8_t* record = records.next()) list.add(record);
    return list.positionsInOrder();
}

// The new database's area file becomes _LLST_.Tmp, opened for reading,
// and both files are created anew, empty, to be put in place as they are
// written. If the run stops, these steps are taken back with the rest of
// the run; if it completes, _LLST_.Tmp is erased once the new database is
// in place.
void moveAreasAside(RunState& run, RecordFile& workFile) {
    const std::string workName = inSystemDir(run, sortWorkFileName);
    eraseFile(workName);  // a copy left by an earlier run, if any
    takeIoResult();
    renameFile(inSystemDir(run, newAreaFileName), workName, OnAbnormalEnd::undo);
    checkIoResult();
    openRecords(workFile, workName, areaRecordSize);
    checkIoResult();
    createRecords(run.database.areas, inSystemDir(run, newAreaFileName), areaRecordSize, OnAbnormalEnd::undo);
    checkIoResult();
    createRecords(run.database.index, inSystemDir(run, newIndexFileName), areaIndexRecordSize,
                  OnAbnormalEnd::undo);
    checkIoResult();
    run.database.writtenBackAsAppended = true;
}

// Every area read again from the work file, numbered 1 to n in the order
// of the sort and appended; returns n.
std::int32_t writeInOrder(RunState& run, std::vector<std::int32_t> positions, RecordFile& workFile) {
    startListing(run);
    const auto total = static_cast<std::int32_t>(positions.size());
    RecordsInOrder records(workFile, std::move(positions));
    for (std::int32_t counter = 1; counter <= total; ++counter) {
        const std::uint8_t* record = records.next();
        std::copy(record, record + areaRecordSize, run.record.bytes.begin());
        run.record.setAreaNumber(static_cast<std::int16_t>(counter));
        appendArea(run.database, run.record);
        listItem(run, counter, run.record.textView(areaNameField), true);
    }
    endListing(run);
    return total;
}

void closeAll(RunState& run, RecordFile& workFile) {
    syncAndCloseDatabase(run.database);
    closeRecords(workFile);
    checkIoResult();
}

}  // namespace

void sortDatabase(RunState& run) {
    printLine(" * Sorting Areas by name");
    std::vector<std::int32_t> positions = sortedPositions(run);
    closeRecords(run.database.areas);
    checkIoResult();
    closeRecords(run.database.index);  // written anew in the order of the sort
    checkIoResult();
    RecordFile workFile;
    moveAreasAside(run, workFile);
    const std::int32_t total = writeInOrder(run, std::move(positions), workFile);
    closeAll(run, workFile);
    printCountLine(" * Total of ", total, " Areas.");
}

}  // namespace tarvex
