/*
 * Checks that records come out in a requested order, whatever that order is. A work file is filled
 * with records that each hold their own position, so the numbers read back must equal the order
 * that was asked for. The same file is opened afresh for each order, and next() is called once for
 * each place in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "areadb/records_in_order.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform_layer_fixture.h"

namespace tarvex {
namespace {

using RecordsInOrderTest = testing::PlatformLayer;

constexpr std::int32_t recordCountInFile = 10000;  // more than two rounds

// A file of 4-byte records, each holding its own position.
void writeNumberedRecords(const char* name) {
    RecordFile file;
    createRecords(file, name, 4);
    // The record is the raw memory of the number, so the record size of 4 must match the size of
    // std::int32_t.
    for (std::int32_t position = 0; position < recordCountInFile; ++position) {
        writeRecord(file, reinterpret_cast<const std::uint8_t*>(&position));
    }
    closeRecords(file);
    ASSERT_EQ(takeIoResult(), 0);
}

// Every position once: shuffled, reversed, in file order, and with
// neighbours, far ones and gaps of every width in between.
std::vector<std::vector<std::int32_t>> orders() {
    std::vector<std::int32_t> inFileOrder(recordCountInFile);
    for (std::int32_t position = 0; position < recordCountInFile; ++position) inFileOrder[position] = position;
    std::vector<std::int32_t> reversed(inFileOrder.rbegin(), inFileOrder.rend());
    std::vector<std::int32_t> shuffled = inFileOrder;
    // The fixed seed gives the same shuffle on a rerun, so a failure can be repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::vector<std::int32_t> gapped;
    // Round one takes 0, 12, 24 and so on, round two 1, 13, 25, up to round twelve from 11. The
    // twelve remainders together cover every position once.
    for (std::int32_t stride = 1; stride <= 12; ++stride) {
        for (std::int32_t position = stride - 1; position < recordCountInFile; position += 12) gapped.push_back(position);
    }
    return {shuffled, reversed, inFileOrder, gapped};
}

TEST_F(RecordsInOrderTest, GivesEveryRecordAtItsPlaceInTheOrder) {
    writeNumberedRecords("C:\\WORK.TMP");
    for (const std::vector<std::int32_t>& order : orders()) {
        RecordFile file;
        openRecords(file, "C:\\WORK.TMP", 4);
        ASSERT_EQ(takeIoResult(), 0);
        RecordsInOrder records(file, order);
        std::vector<std::int32_t> given;
        for (std::size_t place = 0; place < order.size(); ++place) {
            std::int32_t number = 0;
            // The bytes are copied out at once, before next() is called again.
            std::memcpy(&number, records.next(), sizeof number);
            given.push_back(number);
        }
        EXPECT_EQ(given, order);
        closeRecords(file);
        ASSERT_EQ(takeIoResult(), 0);
    }
}

}  // namespace
}  // namespace tarvex
