/*
 * Fills a new, empty database with those areas of the old one that are to stay. Once
 * startNewDatabase has opened the old file and created the new ones, the old records are read in
 * file order. Each goes through the one record buffer in RunState, where it may be renumbered, is
 * judged and, when kept, is appended. The registry, the lists in use and the last area number grow
 * on the way, so the order of the records matters.
 */
#include "areadb/rebuild_pass.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "areadb/area_fate.h"
#include "areadb/database_start.h"
#include "areadb/records_in_file_order.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "platform/upper_case.h"
#include "shared/area_database.h"
#include "shared/area_number_limit.h"
#include "shared/area_record.h"
#include "shared/console_lines.h"
#include "shared/progress_listing.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

struct RebuildTotals {
    std::int32_t purged = 0;  // dropped: directory gone
    std::int32_t dupes = 0;   // dropped: path repeated
    std::int32_t hidden = 0;
    std::int32_t ok = 0;
};

void count(RebuildTotals& totals, AreaFate fate) {
    switch (fate) {
        case AreaFate::droppedAsDupe: ++totals.dupes; break;
        case AreaFate::droppedAsInvalid: ++totals.purged; break;
        case AreaFate::hidden: ++totals.hidden; break;
        case AreaFate::ok: ++totals.ok; break;
    }
}

// Hidden areas have a line of their own and are not in the total: 2 hidden and 10 ok print a total
// of 10.
void printTotals(const RebuildTotals& totals) {
    if (totals.purged > 0) printCountLine(" * Purged ", totals.purged, " Areas.");
    if (totals.dupes > 0) printCountLine(" * Deleted ", totals.dupes, " dupes Areas.");
    if (totals.hidden > 0) printCountLine(" * Hidden ", totals.hidden, " Areas.");
    printCountLine(" * Total of ", totals.ok, " Areas.");
}

// A database that ends in part of a record: the whole records are copied
// and the rest is named (it stays in SysFile._Da, the back-up it becomes).
void reportTrailingBytes(RecordFile& source) {
    const std::int64_t size = fileSize(source);
    checkIoResult();
    // A file of 1300 bytes holds two areas of 640 bytes and 20 bytes over, so 20 is printed.
    const std::int64_t trailing = size % static_cast<std::int64_t>(areaRecordSize);
    if (trailing > 0) printCountLine(" * Bytes at the end of SysFile._Da that are not an area (", trailing, ")");
}

// The area in the record buffer: renumbered, listed, and written when kept.
void copyArea(RunState& run, RebuildTotals& totals) {
    AreaRecord& record = run.record;
    if (run.settings.renumber) {
        // lastAreaNumber moves on only when an area is kept, so dropped areas leave no gap: after
        // 1 and 2, a dropped area is tried as 3 and the next one is 3 again. The sum is held in 32
        // bits so that the limit is checked before the number is narrowed to 16.
        const std::int32_t number = run.lastAreaNumber + 1;
        checkAreaNumberLimit(run, number);
        record.setAreaNumber(static_cast<std::int16_t>(number));
    }
    const std::string pathKey = upperCased(record.textView(downloadPathField));
    // Listed before its fate is decided, so a dropped area appears too, with its status word after
    // it.
    listItem(run, record.areaNumber(), record.textView(areaNameField), true);
    const AreaFate fate = decideAreaFate(run.settings, run.registry, run.downloadDirectories, record, pathKey);
    listStatus(run, statusWordOf(fate));
    count(totals, fate);
    if (!isKept(fate)) return;
    // When the settings do not register every path, the path is added here, past the return for
    // dropped areas, so that this line enters kept ones alone.
    if (!registersEveryPath(run.settings)) run.registry.findOrAdd(pathKey);
    run.listsInUse.add(record.text(fileListPathField));
    appendArea(run.database, record);
    run.lastAreaNumber = record.areaNumber();
}

void copyAreas(RunState& run, RecordFile& source) {
    printLine(" * Creating back-up files...");
    reportTrailingBytes(source);
    RebuildTotals totals;
    startListing(run);
    RecordsInFileOrder records(source);
    while (const std::uint8_t* record = records.next()) {
        std::copy(record, record + areaRecordSize, run.record.bytes.begin());
        copyArea(run, totals);
    }
    closeRecords(source);
    checkIoResult();
    endListing(run);
    printTotals(totals);
}

}  // namespace

void rebuildDatabase(RunState& run) {
    run.registry.clear();
    RecordFile source;
    if (startNewDatabase(run, source)) {
        copyAreas(run, source);
    } else {
        writeNotice(" * No SysFile.Dat in the system directory, a new database is started (" + run.systemDir + ")");
    }
}

}  // namespace tarvex
