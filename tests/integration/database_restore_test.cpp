// A run that does not reach its normal end leaves SysFile.Dat and
// SysFile.Idx exactly as they were before it; a database that cannot be
// read, or back-up names that cannot be used, stop the run before anything
// is changed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/listing.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"
#include "support/stopped_run.h"
#include "support/text_match.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;


// The default path is the root of C:, which the listings expected below show as "Ok".
std::string area(const std::string& name, int number, const std::string& downloadPath = "C:\\") {
    return areaRecord(existingArea(number, name, downloadPath));
}


// Starts each test with a database of three areas and its index. The member records is both what
// SetUp writes and what expectUnchanged compares with, so a test that changes it has to call SetUp
// again before its run.
class DatabaseRestore : public ::testing::Test {
protected:
    Scratch scratch;
    std::vector<std::string> records = {area("Alpha", 5), area("Beta", 6), area("Gamma", 7)};

    void SetUp() override {
        scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));
        scratch.write("c/BBS/SYSFILE.IDX", indexFile(records));
    }

    // Takes the directory's names from before the run, so a leftover temporary file or a moved
    // back-up fails the check even when both database files are intact.
    void expectUnchanged(const std::vector<std::string>& namesBefore) {
        EXPECT_EQ(scratch.list("c/BBS"), namesBefore);
        EXPECT_EQ(scratch.read("c/BBS/SYSFILE.DAT"), areaFile(records));
        EXPECT_EQ(scratch.read("c/BBS/SYSFILE.IDX"), indexFile(records));
    }
};

// Every name that the back-ups move to, held by a directory.
TEST_F(DatabaseRestore, BackUpNameHeldByADirectoryStopsTheRunBeforeAnyFileIsCreated) {
    for (const char* name : {"SysFile._Id", "SysFile._Da", "SysFile._D1", "SysFile._I3", "SysFile.XDa"}) {
        SCOPED_TRACE(name);
        // Writing a file below the name makes the name itself a directory. KEEP also means that
        // the directory is not empty.
        scratch.write(std::string("c/BBS/") + name + "/KEEP", "a directory");
        const std::vector<std::string> namesBefore = scratch.list("c/BBS");
        const RunResult result = scratch.run({"-", "RENUMBER"});
        EXPECT_EQ(result.exitCode, 5);
        // Only the banner was printed: the run stopped before it announced its back-ups.
        EXPECT_EQ(result.out, bannerBytes());
        EXPECT_TRUE(startsWith(result.err, "Runtime error 005 at ")) << result.err;
        std::string dosName = name;
        // The message gives the DOS path in capitals and the host path as it is on disk. The cast
        // to unsigned char is needed because toupper is undefined for negative values other than
        // EOF.
        for (char& letter : dosName) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
#ifdef _WIN32
        const std::string hostPath;  // the Windows program's paths are its host paths
#else
        const std::string hostPath = " (host path " + scratch.host(std::string("c/BBS/") + name) + ")";
#endif
        EXPECT_TRUE(contains(result.err, "\r\ntarvex could not keep a back-up as C:\\BBS\\" + dosName + hostPath +
                                             ": it is not a file\r\n"))
            << result.err;
        expectUnchanged(namesBefore);
        // Clears the way for the next name, so that each one is tested as the only obstacle.
        scratch.remove(std::string("c/BBS/") + name);
    }
}

TEST_F(DatabaseRestore, DatabaseThatCannotBeOpenedIsNeverTakenForAFirstRun) {
    SKIP_ON_WINDOWS("runs as the user nobody");
    // Anyone may create files in the directory and only the database file is closed to others, so
    // a run that mistook the failed open for a missing database would be able to write a new one.
    // The run needs an unprivileged user because root is not bound by these permissions.
    fs::permissions(scratch.host("c/BBS"), fs::perms::all);
    fs::permissions(scratch.host("c/BBS/SYSFILE.DAT"), fs::perms::owner_read | fs::perms::owner_write);
    const std::vector<std::string> namesBefore = scratch.list("c/BBS");
    const RunResult result = scratch.run({"-", "RENUMBER"}, {.asUnprivilegedUser = true});
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.out, bannerBytes());
    EXPECT_TRUE(startsWith(result.err, "Runtime error 005 at ")) << result.err;
    EXPECT_FALSE(contains(result.err, restoredLine)) << "nothing was changed to be put back:\n" << result.err;
    expectUnchanged(namesBefore);
}

TEST_F(DatabaseRestore, StopWhileWritingLeavesTheDatabaseAsItWas) {
    SKIP_ON_WINDOWS("a file size limit (RLIMIT_FSIZE)");
    // Names as another program wrote them; the old back-ups stay where
    // they are until a run completes, which moves them one generation back.
    scratch.remove("c/BBS/SYSFILE.DAT");
    scratch.remove("c/BBS/SYSFILE.IDX");
    scratch.write("c/BBS/SysFile.Dat", areaFile(records));
    scratch.write("c/BBS/SysFile.Idx", indexFile(records));
    scratch.write("c/BBS/SYSFILE._DA", "old back-up");
    scratch.write("c/BBS/SYSFILE._ID", "old index back-up");

    // The limit is 1380 bytes: two records of 640 and 100 bytes of the third. The new database
    // therefore breaks off inside its last record.
    const RunResult stopped = scratch.run({"-", "RENUMBER"}, {.fileSizeLimit = 2 * 640 + 100});
    expectStoppedAndRestored(stopped, 101);
    // Comparing the names also shows that the database files kept their mixed case and that no
    // half-written file stayed behind.
    EXPECT_EQ(scratch.list("c/BBS"),
              (std::vector<std::string>{"SYSFILE._DA", "SYSFILE._ID", "SysFile.Dat", "SysFile.Idx"}));
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._DA"), "old back-up");
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._ID"), "old index back-up");
    EXPECT_EQ(scratch.read("c/BBS/SysFile.Dat"), areaFile(records));
    EXPECT_EQ(scratch.read("c/BBS/SysFile.Idx"), indexFile(records));

    // The same job without the limit has to succeed on what the stopped run left, with nothing on
    // standard error about an unfinished run.
    const RunResult again = scratch.run({"-", "RENUMBER", "-Q"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "");
    std::vector<std::string> renumbered;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string record = records[i];
        // The area number is a 16-bit value at offset 70, low byte first, so 5, 6 and 7 become 1,
        // 2 and 3. Setting the high byte to 0 is enough for so few areas.
        record[70] = static_cast<char>(i + 1);
        record[71] = 0;
        renumbered.push_back(record);
    }
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE.DAT"), areaFile(renumbered));
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE.IDX"), indexFile(renumbered));
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._DA"), areaFile(records));
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._ID"), indexFile(records));
    // The old back-up has moved by one generation and not two, so the stopped run did not use one
    // up.
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._D1"), "old back-up");
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._I1"), "old index back-up");
}

TEST_F(DatabaseRestore, RenumberPast32767StopsWithAMessageAndPutsTheDatabaseBack) {
    // Renumbering counts from 1, so the 32767th area gets the highest number a signed 16-bit field
    // can hold and the 32768th has none left.
    records.assign(32768, area("A", 1));
    // Writes the database again from the new records; the fixture has already written the three
    // small areas.
    SetUp();
    const std::vector<std::string> namesBefore = scratch.list("c/BBS");
    const RunResult result = scratch.run({"-", "RENUMBER"});
    EXPECT_EQ(result.exitCode, 1);
    const std::string tail = listingLine({32767, "A", true, "Ok"}) + "\r\n * Area number above 32767 (32768)\r\n";
    // Has to be an ASSERT: with a shorter output the subtraction below would wrap around and
    // substr would throw.
    ASSERT_GE(result.out.size(), tail.size());
    EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail);
    EXPECT_TRUE(contains(result.err, restoredLine)) << result.err;
    EXPECT_FALSE(contains(result.err, "Runtime error")) << result.err;
    expectUnchanged(namesBefore);
}

TEST_F(DatabaseRestore, TrailingBytesThatAreNoAreaAreNamedAndLeftOut) {
    // 100 bytes are less than one record, so they cannot be taken for a third area.
    const std::string file = areaFile({records[0], records[1]}) + std::string(100, '\x55');
    scratch.write("c/BBS/SYSFILE.DAT", file);
    const RunResult result = scratch.run({"-"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() +
                              crlf({" * Creating back-up files...",
                                    " * Bytes at the end of SysFile._Da that are not an area (100)"}) +
                              listing({{5, "Alpha", true, "Ok"}, {6, "Beta", true, "Ok"}}) +
                              crlf({" * Total of 2 Areas."}));
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE.DAT"), areaFile({records[0], records[1]}));
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE.IDX"), indexFile({records[0], records[1]}));
    // The back-up is the old file with its stray bytes, so what the new database leaves out can
    // still be recovered. The message names SysFile._Da for the same reason: that is where the
    // bytes are now.
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._DA"), file);
}

TEST_F(DatabaseRestore, FirstRunThatStopsLeavesNoDatabaseFiles) {
    SKIP_ON_WINDOWS("a file size limit (RLIMIT_FSIZE)");
    scratch.remove("c/BBS/SYSFILE.DAT");
    scratch.remove("c/BBS/SYSFILE.IDX");
    scratch.addDrive('D', "cd");
    scratch.write("cd/NEW/FILES.BBS", "a.zip  An archive\r\n");
    // 100 bytes do not hold even one record, so the first area the scan adds cannot be written
    // whole.
    const RunResult result = scratch.run({"D:\\", "-Q"}, {.fileSizeLimit = 100});
    expectStoppedAndRestored(result, 101);
    // With no earlier database to put back, restoring means that the directory is empty again.
    EXPECT_EQ(scratch.list("c/BBS"), std::vector<std::string>{});
}

TEST_F(DatabaseRestore, InterruptionDuringThePassLeavesTheDatabaseAsItWas) {
    SKIP_ON_WINDOWS("a signal sent to the run");
    // The listing must be much longer than the 100000 bytes after which the signal is sent. With
    // 20000 areas that point is reached at 5 bytes an area, and a listing line is longer than
    // that. For the same reason the run is not given -Q.
    records.assign(20000, area("A", 9));
    SetUp();
    // Sent in the middle of the listing, so that it comes neither before the
    // run has started nor after it has ended.
    const RunResult result =
        scratch.run({"-", "PURGE", "RENUMBER"}, {.killSignal = 15, .killAfterOutputBytes = 100000});
    // A process that the signal itself had ended would give 128 + 15 = 143. 255 shows that the run
    // caught it and ended on its own, after putting the database back.
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_FALSE(contains(result.err, "Runtime error")) << result.err;
    expectUnchanged({"SYSFILE.DAT", "SYSFILE.IDX"});
}

}  // namespace
}  // namespace tarvex::testing
