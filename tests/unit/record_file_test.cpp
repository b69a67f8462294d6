/*
 * Drives record files through create, open, seek, read, write and close, and compares the result
 * codes and the bytes left on disk. A file's position counts records, moves on by one with a
 * successful record read or write, and decides together with the record count whether the end is
 * reached. Failures do not come back from the calls but stay pending until takeIoResult, so the
 * tests take the code after the steps they want to tell apart. Cases that lower a process limit,
 * depend on the user's rights or end the run are carried out in a child process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform_layer_fixture.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/text_file.h"

namespace tarvex {
namespace {

using RecordFiles = testing::PlatformLayer;

// This is a view and not a copy. A temporary string made for the argument lives until the end of
// the full expression, which is long enough for the write call around it.
const std::uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// Leaves the file standing behind the record read, at number + 1, and leaves any failure pending
// for the caller. The buffer starts as zeros.
std::string recordAt(RecordFile& file, std::int64_t number) {
    std::string record(file.recordSize, '\0');
    seekRecord(file, number);
    readRecord(file, reinterpret_cast<std::uint8_t*>(record.data()));
    return record;
}

TEST_F(RecordFiles, WritesReadsAndSeeksWholeRecords) {
    RecordFile file;
    createRecords(file, "C:\\SysFile.Idx", 4);
    ASSERT_EQ(takeIoResult(), 0);
    for (const char* record : {"AAAA", "BBBB", "CCCC"}) writeRecord(file, bytesOf(record));
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(recordCount(file), 3);
    EXPECT_EQ(recordAt(file, 1), "BBBB");
    EXPECT_EQ(file.position, 2);
    EXPECT_FALSE(atEndOfRecords(file));
    seekRecord(file, 1);
    // Record 1 is overwritten and the position moves to 2, so the file keeps its three records and
    // CCCC stays as it was.
    writeRecord(file, bytesOf("bbbb"));  // in place
    EXPECT_EQ(recordAt(file, 2), "CCCC");
    EXPECT_TRUE(atEndOfRecords(file));
    ASSERT_EQ(takeIoResult(), 0);
    std::uint8_t record[4];
    // At position 3 of 3 there is nothing to read: the code is 100 and the position does not move.
    readRecord(file, record);
    EXPECT_EQ(takeIoResult(), 100);
    EXPECT_EQ(file.position, 3);
    closeRecords(file);
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(read("c/SYSFILE.IDX"), "AAAAbbbbCCCC");
}

TEST_F(RecordFiles, CountsOnlyWholeRecordsAndReadsNoPartOfOne) {
    write("c/SysFile._Da", "0123456789");
    RecordFile file;
    openRecords(file, "SYSFILE._DA", 4);
    ASSERT_EQ(takeIoResult(), 0);
    // Ten bytes hold two whole records of 4. The last two bytes count in the file size only, so
    // after record 1 the file is already at its end.
    EXPECT_EQ(fileSize(file), 10);
    EXPECT_EQ(recordCount(file), 2);
    EXPECT_EQ(recordAt(file, 1), "4567");
    EXPECT_TRUE(atEndOfRecords(file));
    std::uint8_t record[4];
    readRecord(file, record);
    EXPECT_EQ(takeIoResult(), 100);
    writeRecord(file, record);
    EXPECT_EQ(takeIoResult(), 105);  // opened for reading only
    closeRecords(file);
    ASSERT_EQ(takeIoResult(), 0);
    // A second close finds the file no longer open and gives 103, after the first one gave 0.
    closeRecords(file);
    EXPECT_EQ(takeIoResult(), 103);
    EXPECT_EQ(read("c/SysFile._Da"), "0123456789");
}

TEST_F(RecordFiles, CopiesTwoBlocksAndOneByteInThreeReads) {
    std::string bytes;
    for (int index = 0; index < 2 * 16384 + 1; ++index) bytes += static_cast<char>(index * 7);
    write("c/files.bbs", bytes);
    RecordFile source;
    RecordFile target;
    openRecords(source, "FILES.BBS", 1);
    createRecords(target, "FILES.7", 1);
    ASSERT_EQ(takeIoResult(), 0);
    // With a record size of 1 the block counts are bytes: 32769 bytes come as 16384, 16384 and 1.
    std::vector<std::uint8_t> buffer(16384);
    std::vector<std::size_t> counts;
    while (!atEndOfRecords(source)) {
        const std::size_t count = readBlock(source, buffer.data(), buffer.size());
        counts.push_back(count);
        writeBlock(target, buffer.data(), count);
        ASSERT_EQ(takeIoResult(), 0);
    }
    closeRecords(source);
    closeRecords(target);
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(counts, (std::vector<std::size_t>{16384, 16384, 1}));
    EXPECT_EQ(read("c/FILES.7"), bytes);
}

// A list cut short by someone else while it is copied: the read that finds
// its new end ends the copy instead of waiting for the bytes it had.
TEST_F(RecordFiles, AFileCutShortWhileReadEndsAtItsNewEnd) {
    // The file shrinks from 131072 to 65636 bytes after the first block of 16384 has been read, so
    // what is read in all must add up to 65636.
    const std::size_t newEnd = 4 * 16384 + 100;
    write("c/files.bbs", std::string(8 * 16384, 'x'));
    RecordFile source;
    openRecords(source, "FILES.BBS", 1);
    ASSERT_EQ(takeIoResult(), 0);
    std::vector<std::uint8_t> buffer(16384);
    std::size_t total = readBlock(source, buffer.data(), buffer.size());
    ASSERT_EQ(::truncate(host("c/files.bbs").c_str(), static_cast<off_t>(newEnd)), 0);
    // The limit of eight reads lets the test fail instead of hanging if the end is never noticed.
    for (int reads = 0; reads < 8 && !atEndOfRecords(source); ++reads) {
        total += readBlock(source, buffer.data(), buffer.size());
    }
    EXPECT_TRUE(atEndOfRecords(source));
    EXPECT_EQ(total, newEnd);
    closeRecords(source);
    EXPECT_EQ(takeIoResult(), 0);
}

TEST_F(RecordFiles, CreateReplacesTheFileOfThatDosNameInAnyCase) {
    write("c/sysfile.dat", "old");
    RecordFile file;
    createRecords(file, "SysFile.Dat", 640);
    ASSERT_EQ(takeIoResult(), 0);
    closeRecords(file);
    // The file on disk keeps its lower-case name, and no second file appears beside it under the
    // spelling asked for.
    EXPECT_EQ(list("c"), std::vector<std::string>{"sysfile.dat"});
    EXPECT_EQ(read("c/sysfile.dat"), "");
}

// The old bytes stay on disk until the file is cut, but no read, size or
// close ever shows them.
TEST_F(RecordFiles, AFileCreatedOverALongerOneShowsOnlyTheNewRecords) {
    write("c/LIST", "0123456789ABCDEFGHIJ");
    RecordFile file;
    // The old file holds 20 bytes, five records of 4, yet after one write the count is 1 and a
    // further read gives 100.
    createRecords(file, "C:\\LIST", 4);
    writeRecord(file, bytesOf("AAAA"));
    EXPECT_EQ(recordCount(file), 1);
    EXPECT_TRUE(atEndOfRecords(file));
    std::uint8_t record[4];
    readRecord(file, record);
    EXPECT_EQ(takeIoResult(), 100);
    // Writing record 3 with only record 0 present leaves records 1 and 2 as a gap. The file ends
    // at 16 bytes, so the last four old bytes have to go as well.
    seekRecord(file, 3);
    writeRecord(file, bytesOf("DDDD"));  // the gap reads as zeros, not as the old bytes
    EXPECT_EQ(recordAt(file, 1), std::string(4, '\0'));
    closeRecords(file);
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(read("c/LIST"), "AAAA" + std::string(8, '\0') + "DDDD");

    // Nothing, one record and six records are written over the 20 old bytes: an empty, a shorter
    // and a longer result. The same RecordFile is used again after each close.
    for (const std::string& written : {std::string(), std::string("BBBB"), std::string(24, 'b')}) {
        write("c/LIST", "0123456789ABCDEFGHIJ");
        createRecords(file, "C:\\LIST", 4);
        writeBlock(file, bytesOf(written), written.size() / 4);
        closeRecords(file);
        ASSERT_EQ(takeIoResult(), 0);
        EXPECT_EQ(read("c/LIST"), written);
    }
}

TEST_F(RecordFiles, AStopLeavesNoOldBytesBehindTheNewRecords) {
    write("c/LIST", "0123456789ABCDEFGHIJ");
    // The statement runs in a child process that leaves through haltRun with the file still open.
    // The pattern asks for an empty standard error, and the parent then looks at the file.
    EXPECT_EXIT(
        {
            RecordFile file;
            createRecords(file, "C:\\LIST", 4);
            writeRecord(file, bytesOf("AAAA"));
            haltRun(1);
        },
        ::testing::ExitedWithCode(1), "^$");
    EXPECT_EQ(read("c/LIST"), "AAAA");
}

TEST_F(RecordFiles, NamesAreCutTo259Characters) {
    makeDir("c/d");
    const std::string fileName(254, 'N');
    write("c/d/" + fileName, "data");
    // Five characters of drive and directory plus 254 N make 259, so the seven characters of
    // TOOLONG are cut off and the existing file is found.
    const std::string name = "C:\\D\\" + fileName;  // 259 characters
    RecordFile file;
    openRecords(file, name + "TOOLONG", 1);
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(file.name, name);
    closeRecords(file);
}

TEST_F(RecordFiles, AFullDiskGives101) {
    ::setenv("TARVEX_DRIVE_F", "/dev", 1);  // F:\FULL is /dev/full (no link: none is written through)
    // The layer is started again so that the setting for drive F, made after the fixture's own
    // start, is in force.
    start("c");
    RecordFile file;
    createRecords(file, "F:\\FULL", 640);
    ASSERT_EQ(takeIoResult(), 0);
    const std::string record(640, 'r');
    // Creating succeeds, and only the write finds the disk full. The position stays 0 because no
    // whole record went out.
    writeRecord(file, bytesOf(record));
    EXPECT_EQ(takeIoResult(), 101);
    EXPECT_EQ(file.position, 0);
    closeRecords(file);
    ::unsetenv("TARVEX_DRIVE_F");
}

TEST_F(RecordFiles, AWriteOverTheFileSizeLimitGives101) {
    // The limit holds for the whole process, and an ordinary user cannot raise a lowered hard
    // limit again, so it is set in a child. An empty report means that all went well.
    const std::string report = testing::runInChild([this] {
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = 1000;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
        RecordFile file;
        createRecords(file, "SYSFILE.DAT", 640);
        const std::string record(640, 'r');
        writeRecord(file, bytesOf(record));
        if (takeIoResult() != 0) return std::string("the first record failed");
        // The first record takes 640 of the 1000 bytes. The system signals a process that writes
        // past the limit, and by default that kills it, so getting a 101 here also shows that the
        // run survives. The 360 bytes that fit stay in the file, hence the size of 1000 at the
        // end.
        writeRecord(file, bytesOf(record));  // 360 bytes fit
        const int failure = takeIoResult();
        if (failure != 101) return "the second record gave " + std::to_string(failure);
        closeRecords(file);
        TextFile list;
        createText(list, "FILES.001");
        writeText(list, std::string(1200, 'x'));
        closeText(list);
        // The code is taken after the close, as text may wait in the buffer until then.
        const int textFailure = takeIoResult();
        if (textFailure != 101) return "the text file gave " + std::to_string(textFailure);
        return read("c/SYSFILE.DAT").size() == 1000 ? std::string() : std::string("unexpected size");
    });
    EXPECT_EQ(report, "");
}

TEST_F(RecordFiles, ForAnOrdinaryUserAReadOnlyFileCanBeReadButNotCreated) {
    // The modes bind an ordinary user but not root: 0444 forbids writing to the file and 0555
    // forbids new entries in the directory.
    write("c/SysFile._Da", "0123");
    ::chmod(host("c/SysFile._Da").c_str(), 0444);
    makeDir("c/locked");
    ::chmod(host("c/locked").c_str(), 0555);
    const std::string report = testing::runInChild(
        [] {
            RecordFile file;
            // Opening must succeed without the right to write, while creating gives 5 both over
            // the read-only file and in the locked directory.
            openRecords(file, "SYSFILE._DA", 4);
            if (takeIoResult() != 0) return std::string("a read-only file could not be opened");
            closeRecords(file);
            createRecords(file, "SYSFILE._DA", 4);
            if (const int failure = takeIoResult(); failure != 5) return "create gave " + std::to_string(failure);
            createRecords(file, "LOCKED\\NEW.DAT", 4);
            if (const int failure = takeIoResult(); failure != 5) return "create in gave " + std::to_string(failure);
            return std::string();
        },
        true);
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace tarvex
