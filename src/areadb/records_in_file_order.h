#pragma once
// The records of a file read from where it stands to its last whole
// record, many records a read, so that a pass over a database of many
// areas costs a call per block instead of a read per area.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvex {

struct RecordFile;

class RecordsInFileOrder {
public:
    explicit RecordsInFileOrder(RecordFile& file);

    // The next record, valid until the next call; nullptr after the last
    // whole record. A read that fails is the failure stop.
    const std::uint8_t* next();

private:
    RecordFile& file_;
    std::vector<std::uint8_t> block_;
    std::size_t held_ = 0;   // records in the block
    std::size_t taken_ = 0;  // of them handed out
};

}  // namespace tarvex
