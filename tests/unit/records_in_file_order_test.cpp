#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "areadb/records_in_file_order.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform_layer_fixture.h"

namespace tarvex {
namespace {

using RecordsInFileOrderTest = testing::PlatformLayer;

// 4-byte records, each holding its own position, and `trailing` bytes of a
// record cut short.
void writeNumberedRecords(const char* name, std::int32_t count, std::size_t trailing) {
    RecordFile file;
    createRecords(file, name, 1);
    for (std::int32_t position = 0; position < count; ++position) {
        writeBlock(file, reinterpret_cast<const std::uint8_t*>(&position), sizeof position);
    }
    const std::uint8_t cut[3] = {9, 9, 9};
    writeBlock(file, cut, trailing);
    closeRecords(file);
    ASSERT_EQ(takeIoResult(), 0);
}

// From where the file stands, across blocks and into one that the file
// fills in part, to the last whole record; none in an empty file.
TEST_F(RecordsInFileOrderTest, GivesEveryWholeRecordFromWhereTheFileStands) {
    struct Case {
        std::int32_t count;
        std::size_t trailing;
        std::int32_t from;
    };
    for (const Case c : {Case{300, 3, 0}, Case{256, 0, 0}, Case{300, 0, 250}, Case{0, 2, 0}}) {
        writeNumberedRecords("C:\\WORK.TMP", c.count, c.trailing);
        RecordFile file;
        openRecords(file, "C:\\WORK.TMP", 4);
        seekRecord(file, c.from);
        ASSERT_EQ(takeIoResult(), 0);
        RecordsInFileOrder records(file);
        std::vector<std::int32_t> given;
        while (const std::uint8_t* record = records.next()) {
            std::int32_t number = 0;
            std::memcpy(&number, record, sizeof number);
            given.push_back(number);
        }
        std::vector<std::int32_t> expected;
        for (std::int32_t position = c.from; position < c.count; ++position) expected.push_back(position);
        EXPECT_EQ(given, expected) << c.count << " records from " << c.from;
        closeRecords(file);
        ASSERT_EQ(takeIoResult(), 0);
    }
}

}  // namespace
}  // namespace tarvex
