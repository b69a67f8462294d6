#pragma once
// Inside the POSIX layer: the buffer of an open record file, and the writes
// that the record files still hold, made when the run ends.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tarvex::posix {

// What record_file.cpp keeps of an open record file.
struct RecordBuffer {
    std::unique_ptr<std::uint8_t[]> bytes;  // up to the buffer size of record_file.cpp, as many as the file has needed
    std::size_t capacity = 0;
    std::size_t held = 0;        // how many of them count
    off_t start = 0;             // the offset in the file of the first byte held
    bool pending = false;        // the bytes are writes not yet made; else a copy of the file's
    bool writeThrough = false;   // every write goes straight to the file
    off_t sizeLimit = -1;        // the file-size limit of the process; -1 for none
    off_t nextInSequence = 0;    // where a read that goes on from the last one starts
    off_t knownSize = 0;         // the size of the file as last seen, writes held included
    off_t oldEnd = -1;           // created over an old file and not yet cut: the old end, else -1
    std::string name;            // for the message of a failed write
    std::string hostPath;
};


enum class FlushFailures {
    report,  // a failure is left pending
    ignore,  // the run is stopping anyway; nothing is allocated
};

// Makes the held writes of every open record file, and cuts each file
// created over an old one to its new end.
void flushRecordFiles(FlushFailures failures);

}  // namespace tarvex::posix
