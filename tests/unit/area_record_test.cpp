/*
 * Pins the byte layout of an area record and of the index entry derived from it. The tests build a
 * record, call its accessors and compare the results with literal values or with bytes at literal
 * positions. Setters are checked against raw bytes as well as through the getters, so an error
 * shared by both would still show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shared/area_record.h"

namespace tarvex {
namespace {

// `bytes` must hold at least areaRecordSize characters; further ones are ignored.
AreaRecord recordOfBytes(const std::string& bytes) {
    AreaRecord record;
    for (std::size_t i = 0; i < areaRecordSize; ++i) record.bytes[i] = static_cast<std::uint8_t>(bytes[i]);
    return record;
}

std::string bytesOf(const AreaIndexRecord& entry) { return std::string(entry.bytes.begin(), entry.bytes.end()); }

// Every byte different, so that a field read from the wrong place shows.
std::string patternedRecord() {
    std::string bytes(areaRecordSize, '\0');
    // Cut to eight bits, the values 3, 10, 17 and so on repeat only after 256 places, because 7 is
    // odd.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

TEST(AreaRecord, IntegersAreLittleEndianAtTheirOffsets) {
    std::string bytes(areaRecordSize, '\0');
    bytes[70] = '\x34';
    bytes[71] = '\x12';
    // The low byte comes first: 0x2C + 0x01 * 256 = 300.
    bytes[203] = '\x2C';
    bytes[204] = '\x01';
    AreaRecord record = recordOfBytes(bytes);
    EXPECT_EQ(record.areaNumber(), 0x1234);
    EXPECT_EQ(record.areaGroup(), 300);

    record.setAreaNumber(-2);
    // 40000 is 0x9C40, above the signed 16-bit range: the group is unsigned, while the number
    // takes -2.
    record.setAreaGroup(40000);
    EXPECT_EQ(record.bytes[70], 0xFE);
    EXPECT_EQ(record.bytes[71], 0xFF);
    EXPECT_EQ(record.bytes[203], 0x40);
    EXPECT_EQ(record.bytes[204], 0x9C);
    EXPECT_EQ(record.areaNumber(), -2);
    EXPECT_EQ(record.areaGroup(), 40000);
}

TEST(AreaRecord, SettersTouchOnlyTheirOwnBytes) {
    const std::string before = patternedRecord();
    AreaRecord record = recordOfBytes(before);
    record.setAreaNumber(7);
    record.setAreaGroup(9);
    record.setText(downloadPathField, "D:\\X\\");
    std::string expected = before;
    expected[70] = 7;
    expected[71] = 0;
    expected[203] = 9;
    expected[204] = 0;
    // Five characters and the NUL; the explicit length keeps that NUL in the string. The rest of
    // the field must keep its pattern.
    expected.replace(112, 6, std::string("D:\\X\\\0", 6));
    EXPECT_EQ(std::string(record.bytes.begin(), record.bytes.end()), expected);
}

TEST(AreaRecord, TextEndsAtTheFirstNul) {
    std::string bytes(areaRecordSize, 'x');
    bytes.replace(0, 6, std::string("Games\0", 6));
    EXPECT_EQ(recordOfBytes(bytes).text(areaNameField), "Games");
}

TEST(AreaRecord, TextWithoutNulEndsAtTheFieldsEnd) {
    // Fields written by another program may fill their whole width.
    std::string bytes(areaRecordSize, '\0');
    // Fills bytes 112 to 151, so that a read without a bound would run on into "LIST\" at 152.
    bytes.replace(112, 40, std::string(40, 'P'));
    bytes.replace(152, 5, "LIST\\");
    EXPECT_EQ(recordOfBytes(bytes).text(downloadPathField), std::string(40, 'P'));
    bytes.replace(0, 70, std::string(70, 'N'));
    bytes[70] = '7';
    EXPECT_EQ(recordOfBytes(bytes).text(areaNameField), std::string(70, 'N'));
}

TEST(AreaRecord, SetTextStoresAtMostWidthMinusOneCharactersAndNul) {
    AreaRecord record = recordOfBytes(patternedRecord());
    record.setText(uploadPathField, std::string(39, 'U'));
    EXPECT_EQ(record.text(uploadPathField), std::string(39, 'U'));
    EXPECT_EQ(record.bytes[72 + 39], 0);

    // Of 45 characters 39 are stored, in bytes 72 to 110, with the NUL at 111.
    record.setText(uploadPathField, std::string(45, 'V'));
    EXPECT_EQ(record.text(uploadPathField), std::string(39, 'V'));
    EXPECT_EQ(record.bytes[72 + 39], 0);
    EXPECT_EQ(record.bytes[112], static_cast<std::uint8_t>(112 * 7 + 3)) << "the next field is untouched";

    // Only the NUL at 72 is written; 73 still holds a V from the call before.
    record.setText(uploadPathField, "");
    EXPECT_EQ(record.bytes[72], 0);
    EXPECT_EQ(record.bytes[73], static_cast<std::uint8_t>('V')) << "later bytes of the field stay";
}

TEST(AreaIndexRecord, IsDerivedFromTheRecordByteForByte) {
    const std::string bytes = patternedRecord();
    // The entry's 22 bytes in order: 1 at 0, 4 at 1, 13 at 5, then the area number at 18 and the
    // group at 20.
    std::string expected;
    expected += bytes[205];
    expected += bytes.substr(206, 4);
    expected += bytes.substr(235, 13);
    expected += bytes.substr(70, 2);
    expected += bytes.substr(203, 2);
    EXPECT_EQ(bytesOf(indexEntryOf(recordOfBytes(bytes))), expected);
}

TEST(AreaIndexRecord, GroupAboveTheSignedRangeKeepsItsTwoBytes) {
    for (const std::uint16_t group : {std::uint16_t{300}, std::uint16_t{32767}, std::uint16_t{40000},
                                      std::uint16_t{65535}}) {
        AreaRecord record;
        record.setAreaGroup(group);
        const AreaIndexRecord entry = indexEntryOf(record);
        // The bytes widen to int without a sign: 0x40 | (0x9C << 8) is 40000.
        EXPECT_EQ(entry.bytes[20] | (entry.bytes[21] << 8), group);
    }
}

TEST(AreaIndexRecord, NewRecordGivesZeroIndexedFields) {
    AreaRecord record;
    record.setByteAt(accessLevelOffset, 176);
    record.setAreaNumber(12);
    std::string expected(areaIndexRecordSize, '\0');
    // Everything else stays zero, byte 19 included, as 12 fits in the low byte.
    expected[0] = static_cast<char>(176);
    expected[18] = 12;
    EXPECT_EQ(bytesOf(indexEntryOf(record)), expected);
}

}  // namespace
}  // namespace tarvex
