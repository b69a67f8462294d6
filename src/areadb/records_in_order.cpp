#include "areadb/records_in_order.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/failure_numbers.h"
#include "platform/io_result.h"
#include "platform/record_file.h"

namespace tarvex {

namespace {

// 4096 areas of 640 bytes are 2.5 MiB: a round of them spreads over a
// database of 32767 areas with one wanted record in eight on average.
constexpr std::size_t recordsPerRound = 4096;
// A read goes on over at most this many unwanted records between two
// wanted ones: copying them costs less than a read of its own.
constexpr std::int32_t widestGap = 8;
// And it takes at most this many records (60 KiB of 640-byte ones).
constexpr std::int32_t longestRead = 96;

}  // namespace

RecordsInOrder::RecordsInOrder(RecordFile& file, std::vector<std::int32_t> positions)
    : file_(file), positions_(std::move(positions)), span_(static_cast<std::size_t>(longestRead) * file.recordSize) {}

const std::uint8_t* RecordsInOrder::next() {
    if (taken_ == roundEnd_) readRound();
    return round_.data() + (taken_++ - roundStart_) * file_.recordSize;
}

void RecordsInOrder::readRound() {
    roundStart_ = taken_;
    roundEnd_ = std::min(positions_.size(), roundStart_ + recordsPerRound);
    round_.resize((roundEnd_ - roundStart_) * file_.recordSize);
    wanted_.clear();
    for (std::size_t place = roundStart_; place < roundEnd_; ++place) {
        wanted_.push_back({positions_[place], place - roundStart_});
    }
    std::sort(wanted_.begin(), wanted_.end(),
              [](const Wanted& a, const Wanted& b) { return a.position < b.position; });
    for (std::size_t first = 0; first < wanted_.size();) {
        std::size_t last = first;
        while (last + 1 < wanted_.size() && wanted_[last + 1].position - wanted_[last].position <= widestGap + 1 &&
               wanted_[last + 1].position - wanted_[first].position < longestRead) {
            ++last;
        }
        readNeighbours(first, last);
        first = last + 1;
    }
}

// One read from the first to the last wanted record given, each of them
// copied to its place in the round.
void RecordsInOrder::readNeighbours(std::size_t first, std::size_t last) {
    const std::size_t size = file_.recordSize;
    const std::int32_t start = wanted_[first].position;
    const auto span = static_cast<std::size_t>(wanted_[last].position - start + 1);
    seekRecord(file_, start);
    checkIoResult();
    const std::size_t read = readBlock(file_, span_.data(), span);
    checkIoResult();
    if (read < span) {
        setIoResult({readPastEnd, "read", file_.name, file_.hostPath, ""});
        checkIoResult();
    }
    for (std::size_t k = first; k <= last; ++k) {
        const auto offset = static_cast<std::size_t>(wanted_[k].position - start) * size;
        std::memcpy(round_.data() + wanted_[k].place * size, span_.data() + offset, size);
    }
}

}  // namespace tarvex
