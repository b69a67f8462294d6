#pragma once
// Files of fixed-size records: the database files (640 and 22 bytes) and
// the byte-wise list copy (record size 1). Failures go to the pending I/O
// result: 100 for a read past the end, 101 for a short write. The layer may
// hold written records back for a while: a write that fails then is
// reported by a later operation on the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/run_undo.h"

namespace tarvex {

enum class RecordFileState { closed, reading, readWrite };

struct RecordFile {
    std::string name;          // the DOS name
    std::string hostPath;
    RecordFileState state = RecordFileState::closed;
    std::intptr_t handle = -1;
    std::size_t recordSize = 1;
    std::int64_t position = 0;  // in records, from 0
};

// Opens an existing file read-only at record 0.
void openRecords(RecordFile& file, const std::string& name, std::size_t recordSize);
// Creates the file empty (replacing one of that name), open for reading
// and writing; with OnAbnormalEnd::undo it is erased if the run stops.
void createRecords(RecordFile& file, const std::string& name, std::size_t recordSize,
                   OnAbnormalEnd onAbnormalEnd = OnAbnormalEnd::keep);
void readRecord(RecordFile& file, std::uint8_t* record);
void writeRecord(RecordFile& file, const std::uint8_t* record);
void seekRecord(RecordFile& file, std::int64_t recordNumber);
// True when the position is at or beyond the number of whole records.
bool atEndOfRecords(RecordFile& file);
// The number of whole records in the file.
std::int64_t recordCount(RecordFile& file);
// The size of the file in bytes.
std::int64_t fileSize(RecordFile& file);
// Reads up to `maximum` records; returns how many were read.
std::size_t readBlock(RecordFile& file, std::uint8_t* buffer, std::size_t maximum);
// Writes exactly `count` records (fewer is 101).
void writeBlock(RecordFile& file, const std::uint8_t* buffer, std::size_t count);
// Makes the writes that the layer still holds (closeRecords does too), so
// that a failure of theirs is pending now.
void flushRecords(RecordFile& file);
// Makes the held writes and waits until the file's content is on the disk,
// so that it survives a power cut from then on.
void syncRecords(RecordFile& file);
void closeRecords(RecordFile& file);

}  // namespace tarvex
