// The record-file operations every platform shares, on top of the
// transfers each platform makes (record_transfer.h).
#include "platform/record_file.h"

#include "platform/failure_numbers.h"
#include "platform/host/record_transfer.h"
#include "platform/io_result.h"
#include "platform/run_end.h"

namespace tarvex {

namespace records {

bool isOpen(const RecordFile& file, const char* operation) {
    if (file.state != RecordFileState::closed) return true;
    setIoResult({fileNotOpen, operation, file.name, file.hostPath, ""});
    return false;
}

// The closed check comes first, so a closed file gives fileNotOpen and one open for reading gives
// fileNotOpenForOutput; a refused write sets one result, not both.
bool isOpenForWriting(const RecordFile& file) {
    if (!isOpen(file, "write")) return false;
    if (file.state == RecordFileState::readWrite) return true;
    setIoResult({fileNotOpenForOutput, "write", file.name, file.hostPath, ""});
    return false;
}

}  // namespace records

void readRecord(RecordFile& file, std::uint8_t* record) {
    if (!records::isOpen(file, "read")) return;
    const records::RecordsRead read = records::readRecords(file, record, 1);
    // readPastEnd is kept for a read that gave no record without failing; a failed transfer
    // returns before it.
    if (read.count == 1 || read.failed) return;
    setIoResult({readPastEnd, "read", file.name, file.hostPath, ""});
}

void writeRecord(RecordFile& file, const std::uint8_t* record) { records::writeRecords(file, record, 1); }

// The division drops a trailing part of a record: 1300 bytes at a record size of 640 count as 2.
std::int64_t recordCount(RecordFile& file) { return fileSize(file) / static_cast<std::int64_t>(file.recordSize); }

std::size_t readBlock(RecordFile& file, std::uint8_t* buffer, std::size_t maximum) {
    // Coming up short sets no readPastEnd here, unlike in readRecord: the caller learns of the end
    // from the count.
    if (!records::isOpen(file, "read")) return 0;
    return records::readRecords(file, buffer, maximum).count;
}

void writeBlock(RecordFile& file, const std::uint8_t* buffer, std::size_t count) {
    records::writeRecords(file, buffer, count);
}

}  // namespace tarvex
