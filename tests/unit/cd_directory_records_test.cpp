// The directory records of a sector: what a record holds, and the failure,
// with its place, of records that do not hold together.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/posix/cd_directory_records.h"

namespace tarvex {
namespace {

// The span borrows the string's memory, so a temporary passed here serves only within the same
// full expression.
std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// A directory record of `length` bytes named `name`.
std::string record(std::size_t length, const std::string& name) {
    // The length byte and the string's real size can differ: a name that does not fit makes
    // replace lengthen the string, so record(34, "X;1") says 34 but has 36 bytes.
    std::string bytes(length, '\0');
    bytes[0] = static_cast<char>(length);
    bytes[32] = static_cast<char>(name.size());
    bytes.replace(33, name.size(), name);
    return bytes;
}

TEST(CdDirectoryRecords, ReadTheFieldsDosNeeds) {
    // 33 bytes before the name, 12 of name and one of padding.
    std::string bytes = record(46, "SECRET.TXT;1");
    const auto put = [&bytes](std::size_t at, std::initializer_list<unsigned char> values) {
        for (const unsigned char value : values) bytes[at++] = static_cast<char>(value);
    };
    put(1, {2});                                    // an extended attribute record of two sectors
    // 0x2710 is 10000. The file's data begins after the two sectors of the attribute record, hence
    // the 10002 expected below.
    put(2, {0x10, 0x27, 0, 0});                     // its extent: sector 10000
    // Low byte first: 0x0801 is 2049.
    put(10, {0x01, 0x08, 0, 0});                    // 2049 bytes
    // The year counts from 1900: 0x7C is 124, so 2024.
    put(18, {0x7C, 0x0C, 0x18, 0x17, 0x3B, 0x3A});  // 2024-12-24 23:59:58
    put(25, {0x01});                                // hidden
    const posix::CdRecordRead read = posix::readDirectoryRecord(bytesOf(bytes));
    ASSERT_EQ(read.failure, "");
    EXPECT_EQ(read.length, 46U);
    EXPECT_FALSE(read.isSelfOrParent);
    // The version ";1" is not part of the DOS name.
    EXPECT_EQ(read.entry.dosName, "SECRET.TXT");
    EXPECT_TRUE(read.entry.isHidden);
    EXPECT_FALSE(read.entry.isDirectory);
    EXPECT_EQ(read.entry.firstSector, 10002U);
    EXPECT_EQ(read.entry.size, 2049U);
    const posix::CdDate date = read.entry.recorded;
    EXPECT_EQ(std::vector<int>({date.year, date.month, date.day, date.hour, date.minute, date.second}),
              std::vector<int>({2024, 12, 24, 23, 59, 58}));

    // Replaces the whole flag byte, so the hidden bit goes as the directory bit comes.
    bytes[25] = 0x02;
    EXPECT_TRUE(posix::readDirectoryRecord(bytesOf(bytes)).entry.isDirectory);
    EXPECT_FALSE(posix::readDirectoryRecord(bytesOf(bytes)).entry.isHidden);
    // A name of the single byte 0 stands for the directory itself, and 1 for its parent.
    for (const char self : {'\0', '\1'}) {
        EXPECT_TRUE(posix::readDirectoryRecord(bytesOf(record(34, std::string(1, self)))).isSelfOrParent);
    }
}

TEST(CdDirectoryRecords, RecordsThatDoNotHoldTogetherSayWhere) {
    // Eight records of 250 bytes reach byte 2000 and leave 48 of a 2048-byte sector.
    const std::string fill = record(250, "A;1") + record(250, "B;1") + record(250, "C;1") + record(250, "D;1") +
                             record(250, "E;1") + record(250, "F;1") + record(250, "G;1") + record(250, "H;1");
    // In turn: 90 bytes claimed where 48 remain; 20 bytes left, fewer than the 33 that precede a
    // name; a name ending at 36 in a record of 34; and ";1", which leaves nothing without its
    // version.
    const struct {
        std::string sector;
        const char* words;
    } cases[] = {
        {fill + record(90, "I;1").substr(0, 48), "a directory record runs past the end of its sector (at byte 2000"},
        {fill + record(33, "I;1").substr(0, 20), "a directory record is cut short (at byte 2000"},
        {record(34, "X;1"), "a directory record holds a name longer than itself (at byte 0"},
        {record(40, "X;1") + record(36, ";1"), "a directory record has an empty name (at byte 40"},
    };
    for (const auto& [sector, words] : cases) {
        std::vector<posix::CdEntry> entries;
        const std::string failure = posix::appendSectorEntries(bytesOf(sector), entries);
        // Searches for the words, since the message goes on after the byte position.
        EXPECT_NE(failure.find(words), std::string::npos) << words << "\ngives: " << failure;
    }
}

// No DOS path can name an entry whose name holds a separator: it is left
// out, and the entries beside it are read on.
TEST(CdDirectoryRecords, ANameHoldingAPathSeparatorIsLeftOut) {
    // Each length is 33 plus the name with its version, so "B/C;1" needs 38.
    const std::string sector = record(36, "A;1") + record(36, "\\;1") + record(38, "B/C;1") + record(36, "D;1");
    std::vector<posix::CdEntry> entries;
    // Leaving an entry out is no failure, so the text stays empty.
    ASSERT_EQ(posix::appendSectorEntries(bytesOf(sector), entries), "");
    std::vector<std::string> names;
    for (const posix::CdEntry& entry : entries) names.push_back(entry.dosName);
    EXPECT_EQ(names, std::vector<std::string>({"A", "D"}));
}

}  // namespace
}  // namespace tarvex
