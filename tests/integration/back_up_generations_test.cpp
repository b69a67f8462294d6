// The back-ups a complete run leaves: SysFile._Da and SysFile._Id hold the
// database of before the run, and as many older generations as BACKUPS in
// tarvex.cfg asks (3 unless it says otherwise) go back from there, the
// oldest dropped. And what a run does when it finds what an unfinished run
// left: it puts the database back first and says so in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

using Files = std::map<std::string, std::string>;

std::string areaNamed(const std::string& name, int number) {
    return areaRecord({.name = name, .number = number, .downloadPath = "C:\\" + name + "\\"});
}

struct GenerationsCase {
    const char* configLine;  // in tarvex.cfg
    int kept;                // older generations kept
    const char* notice = "";  // on standard error for a value passed over
};

// Run k adds one area, so the database after run k holds k areas: each
// back-up's size tells which run made it.
TEST(BackUpGenerations, EachRunMovesEveryGenerationOneBackAndDropsTheOldest) {
    const std::vector<GenerationsCase> cases = {
        {"", 3}, {"BACKUPS 0", 0}, {"backups 1", 1}, {"BACKUPS 9", 9},
        {"BACKUPS 10", 3, " * Not a number from 0 to 9 for BACKUPS in tarvex.cfg line 1, passed over (10)\r\n"},
        {"BACKUPS -1", 3, " * Not a number from 0 to 9 for BACKUPS in tarvex.cfg line 1, passed over (-1)\r\n"}};
    for (const GenerationsCase& generations : cases) {
        SCOPED_TRACE(generations.configLine);
        Scratch scratch;
        scratch.write("c/TARVEX/tarvex.cfg", std::string(generations.configLine) + "\r\n");
        const int runs = generations.kept + 3;
        for (int run = 1; run <= runs; ++run) {
            scratch.write("c/WORK/TIC.CFG", "AREA C:\\RUN" + std::to_string(run) + " TAG\r\n");
            const RunResult result = scratch.run({"TIC", "TIC.CFG", "-Q"});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            ASSERT_EQ(result.err, generations.notice + (run == 1 ? newDatabaseNotice() : ""));
        }
        std::vector<std::string> expected = {"SYSFILE.DAT", "SYSFILE.IDX", "SYSFILE._DA", "SYSFILE._ID"};
        for (int generation = 1; generation <= generations.kept; ++generation) {
            expected.push_back("SYSFILE._D" + std::to_string(generation));
            expected.push_back("SYSFILE._I" + std::to_string(generation));
        }
        const Files files = filesIn(scratch);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) names.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(files.at("SYSFILE.DAT").size(), static_cast<std::size_t>(runs) * 640);
        EXPECT_EQ(files.at("SYSFILE._DA").size(), static_cast<std::size_t>(runs - 1) * 640);
        for (int generation = 1; generation <= generations.kept; ++generation) {
            EXPECT_EQ(files.at("SYSFILE._D" + std::to_string(generation)).size(),
                      static_cast<std::size_t>(runs - 1 - generation) * 640)
                << "generation " << generation;
        }
    }
}

class UnfinishedRun : public ::testing::Test {
protected:
    Scratch scratch;
    const std::string database = areaFile({areaNamed("Before", 1)});
    const std::string index = indexFile({areaNamed("Before", 1)});
    const std::string backUp = areaFile({areaNamed("Older", 1)});
    const std::string backUpIndex = indexFile({areaNamed("Older", 1)});

    // The run that left the traces had put its new database in place up to
    // SysFile.Dat's becoming SysFile._Da: SysFile._Da is now SysFile._D1.
    void leaveRenamesHalfDone() {
        scratch.write("c/BBS/SYSFILE._D1", backUp);
        scratch.write("c/BBS/SYSFILE._I1", backUpIndex);
        scratch.write("c/BBS/SYSFILE._DA", database);
        scratch.write("c/BBS/SYSFILE.IDX", index);
        scratch.write("c/BBS/SYSFILE.NDA", "the new database");
        scratch.write("c/BBS/SYSFILE.NID", "its index");
    }

    void writeJournal(bool complete) {
        scratch.write("c/BBS/SYSFILE.JNL", std::string("tarvex: renames that put a new database in place\r\n"
                                                       "SysFile._Da SysFile._D1\r\n"
                                                       "SysFile._Id SysFile._I1\r\n"
                                                       "SysFile.Dat SysFile._Da\r\n"
                                                       "SysFile.Idx SysFile._Id\r\n"
                                                       "SysFile.NDa SysFile.Dat\r\n") +
                                               (complete ? "SysFile.NId SysFile.Idx\r\nend\r\n" : "SysFile.NId"));
    }

    const Files asBefore = {
        {"SYSFILE.DAT", database}, {"SYSFILE.IDX", index}, {"SYSFILE._DA", backUp}, {"SYSFILE._ID", backUpIndex}};

    // The database and its back-up as they were before the unfinished run.
    void writeDatabaseAsBefore() {
        for (const auto& [name, bytes] : asBefore) scratch.write("c/BBS/" + name, bytes);
    }

    void expectAsBefore() { EXPECT_EQ(filesIn(scratch), asBefore); }

    // A run that changes nothing but what the traces ask for.
    RunResult runThatStopsAtItsOptions() { return scratch.run({"-", "LOOK", "A\\B"}); }
};

TEST_F(UnfinishedRun, RenamesNamedInTheJournalAreTakenBackFirst) {
    leaveRenamesHalfDone();
    writeJournal(true);
    const RunResult result = runThatStopsAtItsOptions();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, bannerBytes() + crlf({"Invalid LOOK (A\\B)"}));
    EXPECT_EQ(result.err,
              " * An unfinished run was found in C:\\BBS\\: put back SysFile.Dat, SysFile._Id, SysFile._Da; erased "
              "SysFile.Jnl, SysFile.NDa, SysFile.NId; the database is as it was before that run\r\n");
    expectAsBefore();
}

// A journal cut off before its last line was never followed by a rename.
TEST_F(UnfinishedRun, AJournalWithoutItsEndIsErasedWithTheWorkFiles) {
    writeDatabaseAsBefore();
    scratch.write("c/BBS/SYSFILE.NDA", "the new database");
    scratch.write("c/BBS/_LLST_.TMP", "the unsorted one");
    writeJournal(false);
    const RunResult result = runThatStopsAtItsOptions();
    EXPECT_EQ(result.err,
              " * An unfinished run was found in C:\\BBS\\: erased SysFile.Jnl, SysFile.NDa, _LLST_.Tmp; the "
              "database is as it was before that run\r\n");
    expectAsBefore();
}

// A journal that names anything but the database's files is no journal of
// this program's: nothing it names is renamed.
TEST_F(UnfinishedRun, AJournalNamingOtherFilesRenamesNothing) {
    writeDatabaseAsBefore();
    scratch.write("c/KEEP.ME", "elsewhere");
    scratch.write("c/BBS/SYSFILE.JNL", "tarvex: renames that put a new database in place\r\n"
                                       "..\\KEEP.ME SysFile.NDa\r\n"
                                       "end\r\n");
    const RunResult result = runThatStopsAtItsOptions();
    EXPECT_EQ(result.err,
              " * An unfinished run was found in C:\\BBS\\: erased SysFile.Jnl; the database is as it was before "
              "that run\r\n");
    expectAsBefore();
    EXPECT_EQ(scratch.read("c/KEEP.ME"), "elsewhere");
}

// What a complete run had left to erase when it was cut off is erased
// without a word.
TEST_F(UnfinishedRun, WhatACompleteRunHadLeftToEraseGoesWithoutAWord) {
    writeDatabaseAsBefore();
    scratch.write("c/BBS/SYSFILE.XDA", "the dropped generation");
    scratch.write("c/BBS/_LLST_.TMP", "the unsorted one");
    const RunResult result = runThatStopsAtItsOptions();
    EXPECT_EQ(result.err, "");
    expectAsBefore();
}

}  // namespace
}  // namespace tarvex::testing
