#pragma once
// The records of a file read back in a given order of their positions, as
// the sort writes them out. They come in rounds of consecutive places of
// the order; each round's records are read in the order of their
// positions, and records that lie close together in one read, so that a
// database of many areas costs a few thousand reads instead of one per
// area, in a bounded buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvex {

struct RecordFile;

class RecordsInOrder {
public:
    // `positions` are record numbers from 0, each at most once.
    RecordsInOrder(RecordFile& file, std::vector<std::int32_t> positions);

    // The record at the next place of the order, valid until the next
    // call; a read that fails is the failure stop.
    const std::uint8_t* next();

private:
    void readRound();
    void readNeighbours(std::size_t first, std::size_t last);

    struct Wanted {
        std::int32_t position;
        std::size_t place;  // in the round
    };

    RecordFile& file_;
    std::vector<std::int32_t> positions_;
    std::size_t taken_ = 0;  // places of the order handed out
    std::size_t roundStart_ = 0;
    std::size_t roundEnd_ = 0;
    std::vector<Wanted> wanted_;       // the round's records, by position
    std::vector<std::uint8_t> round_;  // the round's records, by place
    std::vector<std::uint8_t> span_;   // what one read brings: room for the longest
};

}  // namespace tarvex
