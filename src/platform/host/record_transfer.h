#pragma once
// Inside the platform layer: what each platform's record files provide for
// the record-file operations that every platform shares (record_file.cpp).
#include <cstddef>
#include <cstdint>

#include "platform/record_file.h"

namespace tarvex::records {

struct RecordsRead {
    std::size_t count = 0;  // whole records
    bool failed = false;    // the failure is pending
};

// True when the file is open; otherwise 103 is left pending for `operation`.
bool isOpen(const RecordFile& file, const char* operation);
// True when the file is open for writing; otherwise 103 or 105 is pending.
bool isOpenForWriting(const RecordFile& file);

// Up to `maximum` records from the position on, which advances by the
// whole records read. Built by each platform.
RecordsRead readRecords(RecordFile& file, std::uint8_t* target, std::size_t maximum);
// `count` records at the position, which advances past them. Built by each
// platform; checks that the file is open for writing.
void writeRecords(RecordFile& file, const std::uint8_t* source, std::size_t count);

}  // namespace tarvex::records
