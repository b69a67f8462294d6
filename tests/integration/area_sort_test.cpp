#include <gtest/gtest.h>

#include <map>
#include <cstdio>
#include <string>
#include <vector>

#include "support/listing.h"
#include "support/read_denial.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

using Files = std::map<std::string, std::string>;

// The areas at `order` (positions in file order), numbered 1 to n.
std::vector<AreaFields> sortedAs(const std::vector<AreaFields>& areas, const std::vector<int>& order) {
    std::vector<AreaFields> sorted;
    for (const int position : order) {
        sorted.push_back(areas[static_cast<std::size_t>(position)]);
        sorted.back().number = static_cast<int>(sorted.size());
    }
    return sorted;
}

void writeDatabase(const Scratch& scratch, const Database& database) {
    scratch.write("c/BBS/SysFile.Dat", database.areas);
    scratch.write("c/BBS/SysFile.Idx", database.index);
}

// The rebuild pass's lines for areas kept as they are ("Ok", or "Hide" for
// a hidden one).
std::string rebuildOutput(const std::vector<AreaFields>& areas) {
    std::vector<ListingLine> lines;
    int hidden = 0;
    for (const AreaFields& area : areas) {
        const bool isHidden = area.accessLevel == 192;
        hidden += isHidden ? 1 : 0;
        lines.push_back({area.number, area.name, true, isHidden ? "Hide" : "Ok"});
    }
    std::string out = " * Creating back-up files...\r\n" + listing(lines);
    if (hidden > 0) out += " * Hidden " + std::to_string(hidden) + " Areas.\r\n";
    return out + " * Total of " + std::to_string(areas.size() - static_cast<std::size_t>(hidden)) + " Areas.\r\n";
}

// The sort's lines: the heading, the padded names with their new numbers
// and the total.
std::string sortOutput(const std::vector<AreaFields>& sorted) {
    std::vector<ListingLine> lines;
    for (const AreaFields& area : sorted) lines.push_back({area.number, area.name, true, ""});
    return " * Sorting Areas by name\r\n" + listing(lines) + " * Total of " + std::to_string(sorted.size()) +
           " Areas.\r\n";
}

Files sortedDatabaseBesideBackup(const std::vector<AreaFields>& sorted, const Database& before) {
    const Database after = databaseOf(sorted);
    return {{"SYSFILE.DAT", after.areas}, {"SYSFILE.IDX", after.index},
            {"SYSFILE._DA", before.areas}, {"SYSFILE._ID", before.index}};
}

TEST(AreaSort, ByNameKeepsEqualKeysInFileOrderAndCarriesEveryByte) {
    const std::vector<AreaFields> areas = {
        existingArea(3, "games", "C:\\A\\"),
        existingArea(9, "Games extra", "C:\\B\\"),
        existingArea(4, "GAMES", "C:\\C\\"),
        existingArea(7, "Game", "C:\\D\\"),
        existingArea(1, "Games2", "C:\\E\\"),
        existingArea(2, "Hidden stuff", "C:\\F\\", 192),
        existingArea(8, "\x84pfel", "C:\\G\\"),  // its key begins with 0x8E, after every letter
        existingArea(5, "zoo", "C:\\H\\"),
    };
    Scratch scratch;
    const Database before = databaseOf(areas);
    writeDatabase(scratch, before);
    scratch.write("c/BBS/_LLST_.Tmp", "left by a run that was stopped");

    const RunResult result = scratch.run({"-", "SORT:N"});

    const std::vector<AreaFields> sorted = sortedAs(areas, {3, 0, 2, 1, 4, 5, 7, 6});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput(areas) + sortOutput(sorted));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(filesIn(scratch), sortedDatabaseBesideBackup(sorted, before));
}

TEST(AreaSort, ByDownloadPathInQuietModeStillSaysByName) {
    const std::vector<AreaFields> areas = {
        existingArea(1, "One", "C:\\Z\\"),
        existingArea(2, "Two", "c:\\m\\"),
        existingArea(3, "Three", "C:\\M\\"),  // the same key as Two: stays after it
        existingArea(4, "Four", "C:\\M\\X\\"),
        existingArea(5, "Five", "C:\\A B\\"),
        existingArea(6, "Six", "C:\\AB\\"),
    };
    Scratch scratch;
    const Database before = databaseOf(areas);
    writeDatabase(scratch, before);

    const RunResult result = scratch.run({"-", "-Q", "SORT:N", "SORT:D"});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + crlf({" * Creating back-up files...", " * Total of 6 Areas.",
                                                " * Sorting Areas by name", " * Total of 6 Areas."}));
    EXPECT_EQ(filesIn(scratch), sortedDatabaseBesideBackup(sortedAs(areas, {4, 5, 1, 2, 3, 0}), before));
}

TEST(AreaSort, OfNoAreasWritesEmptyFiles) {
    struct Case {
        const char* what;
        bool emptyDatabase;  // else there is none yet
        std::string out;
        Files files;
    };
    const Case cases[] = {
        {"empty database", true,
         crlf({" * Creating back-up files...", "", " * Total of 0 Areas.", " * Sorting Areas by name", "",
               " * Total of 0 Areas."}),
         {{"SYSFILE.DAT", ""}, {"SYSFILE.IDX", ""}, {"SYSFILE._DA", ""}, {"SYSFILE._ID", ""}}},
        {"first run", false, crlf({" * Sorting Areas by name", "", " * Total of 0 Areas."}),
         {{"SYSFILE.DAT", ""}, {"SYSFILE.IDX", ""}}},
    };
    for (const Case& c : cases) {
        Scratch scratch;
        if (c.emptyDatabase) writeDatabase(scratch, {});
        const RunResult result = scratch.run({"-", "SORT:N"});
        EXPECT_EQ(result.exitCode, 0) << c.what;
        EXPECT_EQ(result.out, bannerBytes() + c.out) << c.what;
        EXPECT_EQ(filesIn(scratch), c.files) << c.what;
    }
}

// Positions and numbers of the sort are 16-bit: 32768 areas are left as
// the run made them, complete and unsorted.
TEST(AreaSort, RefusesMoreThan32767Areas) {
    AreaFields area = existingArea(1, "Same", "C:\\SAME\\");
    area.fillReserved = false;
    const std::string record = areaRecord(area);
    const std::vector<std::string> records(32768, record);
    const Database before{areaFile(records), indexFile(records)};
    Scratch scratch;
    writeDatabase(scratch, before);

    const RunResult result = scratch.run({"-", "-Q", "SORT:N"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, bannerBytes() + crlf({" * Creating back-up files...", " * Total of 32768 Areas.",
                                                " * Sorting Areas by name", " * Too many Areas to sort (32768)"}));
    const Files expected = {{"SYSFILE.DAT", before.areas}, {"SYSFILE.IDX", before.index},
                            {"SYSFILE._DA", before.areas}, {"SYSFILE._ID", before.index}};
    EXPECT_TRUE(filesIn(scratch) == expected) << "the database is not complete and unsorted";
}

// A _LLST_.Tmp that cannot be erased (here a directory) refuses the
// rename: the run stops before anything is sorted, and the database is put
// back as it was before the run.
TEST(AreaSort, StopAtTheRenamePutsTheDatabaseBack) {
    const std::vector<AreaFields> areas = {existingArea(2, "Beta", "C:\\B\\"), existingArea(1, "Alpha", "C:\\A\\")};
    Scratch scratch;
    const Database before = databaseOf(areas);
    writeDatabase(scratch, before);
    scratch.makeDirs("c/BBS/_LLST_.Tmp");

    const RunResult result = scratch.run({"-", "SORT:N"});

    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput(areas) + " * Sorting Areas by name\r\n");
    EXPECT_EQ(result.err.rfind("Runtime error 005 at ", 0), 0u) << result.err;
    const Files expected = {
        {"SYSFILE.DAT", before.areas}, {"SYSFILE.IDX", before.index}, {"_LLST_.TMP", directoryMarker}};
    EXPECT_EQ(filesIn(scratch), expected);
}

// A read of _LLST_.Tmp that fails after the rename and after the first
// round of 4096 sorted areas has been written: the sort's own steps are
// taken back, then those of the rebuild pass, and the database is the one
// of before the run, without the area that the TIC import added. The
// areas' names run against their numbers, so that every area moves. The
// work file is read 45 times before the second round (the first round's
// records come 96 neighbours to a read); the next read, the first of the
// second round, fails.
TEST(AreaSort, StopAfterTheRenamePutsTheDatabaseBack) {
    constexpr int areaCount = 4200;
    constexpr int roundSize = 4096;
    constexpr int readsBeforeTheSecondRound = 45;
    std::vector<AreaFields> areas;
    for (int number = 1; number <= areaCount; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "Area%04d", areaCount + 1 - number);
        areas.push_back(existingArea(number, name, std::string("C:\\") + name + "\\"));
    }
    Scratch scratch;
    const Database before = databaseOf(areas);
    writeDatabase(scratch, before);
    scratch.write("c/WORK/Tic.Cfg", "AREA C:\\NEWS\\ NEWS\r\n");

    RunResult result;
    {
        ReadDenial denial(scratch.host("c/BBS"), "_LLST_.TMP", readsBeforeTheSecondRound);
        if (!denial.available()) GTEST_SKIP() << "cannot watch file access here (fanotify needs root)";
        result = scratch.run({"TIC", "C:\\WORK\\Tic.Cfg", "SORT:N"});
        EXPECT_GT(denial.deniedReads(), 0);
    }

    std::vector<ListingLine> sortedSoFar;
    for (int place = 1; place <= roundSize; ++place) {
        char name[16];
        std::snprintf(name, sizeof name, "Area%04d", place);
        sortedSoFar.push_back({place, name, true, ""});
    }
    const std::string sortedListing = listing(sortedSoFar);
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_TRUE(result.out == bannerBytes() + rebuildOutput(areas) +
                                  crlf({" * Creating new areas from C:\\WORK\\Tic.Cfg"}) +
                                  listing({{areaCount + 1, "News ", false, ""}}) + " * Sorting Areas by name\r\n" +
                                  sortedListing.substr(0, sortedListing.size() - 2))
        << "the output ends with: " << result.out.substr(result.out.size() - 200);
    EXPECT_EQ(result.err.rfind("Runtime error 005 at ", 0), 0u) << result.err;
    const Files expected = {{"SYSFILE.DAT", before.areas}, {"SYSFILE.IDX", before.index}};
    EXPECT_TRUE(filesIn(scratch) == expected) << "the database is not the one of before the run";
}

}  // namespace
}  // namespace tarvex::testing
