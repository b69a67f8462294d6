/*
 * Hands out records one at a time from a block buffer, which is filled again by one read when its
 * records have been taken.
 */
#include "areadb/records_in_file_order.h"

#include "platform/io_result.h"
#include "platform/record_file.h"

namespace tarvex {

namespace {

// 80 KiB of 640-byte areas.
constexpr std::size_t recordsPerBlock = 128;

}  // namespace

RecordsInFileOrder::RecordsInFileOrder(RecordFile& file)
    : file_(file), block_(recordsPerBlock * file.recordSize) {}

const std::uint8_t* RecordsInFileOrder::next() {
    if (taken_ == held_) {
        held_ = readBlock(file_, block_.data(), recordsPerBlock);
        checkIoResult();
        taken_ = 0;
        // Both counts are 0 here, so a further call tries another read.
        if (held_ == 0) return nullptr;
    }
    return block_.data() + taken_++ * file_.recordSize;
}

}  // namespace tarvex
