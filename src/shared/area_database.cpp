#include "shared/area_database.h"

#include "platform/io_result.h"
#include "shared/area_record.h"

namespace tarvex {

void appendArea(AreaDatabase& database, const AreaRecord& record) {
    writeRecord(database.areas, record.bytes.data());
    checkIoResult();
    const AreaIndexRecord entry = indexEntryOf(record);
    writeRecord(database.index, entry.bytes.data());
    checkIoResult();
}

void syncAndClose(RecordFile& file) {
    syncRecords(file);
    checkIoResult();
    closeRecords(file);
    checkIoResult();
}

void writeOutDatabase(AreaDatabase& database) {
    flushRecords(database.areas);
    checkIoResult();
    flushRecords(database.index);
    checkIoResult();
}

}  // namespace tarvex
