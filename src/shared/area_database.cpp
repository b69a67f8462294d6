/*
 * Appends areas to the two files of the new database and brings them to the disk. Each append
 * writes the record and then its index entry, which keeps both files in the same order.
 */
#include "shared/area_database.h"

#include "platform/durable_storage.h"
#include "platform/io_result.h"
#include "shared/area_record.h"

namespace tarvex {

namespace {

// 1.25 MiB of areas: the disk writes while the next ones are made.
constexpr std::int32_t areasPerWriteBack = 2048;

// The count rises only while writtenBackAsAppended is set; the 2048th append since the last
// write-back starts the next one and sets the count to 0.
void writeBackNowAndThen(AreaDatabase& database) {
    if (!database.writtenBackAsAppended || ++database.appendedSinceWriteBack < areasPerWriteBack) return;
    database.appendedSinceWriteBack = 0;
    startWriteBack(database.areas);
    startWriteBack(database.index);
}

}  // namespace

void appendArea(AreaDatabase& database, const AreaRecord& record) {
    writeRecord(database.areas, record.bytes.data());
    checkIoResult();
    const AreaIndexRecord entry = indexEntryOf(record);
    writeRecord(database.index, entry.bytes.data());
    checkIoResult();
    writeBackNowAndThen(database);
}

void syncAndClose(RecordFile& file) {
    syncRecords(file);
    checkIoResult();
    closeRecords(file);
    checkIoResult();
}

// The write-back of the areas is started first, so that it can proceed while the index is being
// synced.
void syncAndCloseDatabase(AreaDatabase& database) {
    flushRecords(database.areas);
    checkIoResult();
    startWriteBack(database.areas);
    syncAndClose(database.index);
    syncAndClose(database.areas);
}

void writeOutDatabase(AreaDatabase& database) {
    flushRecords(database.areas);
    checkIoResult();
    flushRecords(database.index);
    checkIoResult();
}

}  // namespace tarvex
