/*
 * Runs the program once per case with several arguments together and compares the exit code, the
 * whole output and the database files byte for byte. A test writes the old database and a TIC
 * configuration into a Scratch, runs, and then builds what it expects from AreaFields. The same
 * AreaFields give both the expected listing lines and, through databaseOf, the expected file
 * bytes, so numbers and names must be final before either is built. The database from before the
 * run is kept, because a finished rebuild must leave it as the back-up pair.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/listing.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

using Files = std::map<std::string, std::string>;

// A new area as the run makes it with the default levels and no flags.
AreaFields newArea(int number, const std::string& name, const std::string& downloadPath,
                   const std::string& ticTag = "", std::uint16_t group = 0) {
    // Fields not assigned here keep the defaults of AreaFields, so the byte comparison also checks
    // that the run writes those defaults.
    AreaFields area;
    area.number = number;
    area.name = name;
    area.downloadPath = downloadPath;
    area.ticTag = ticTag;
    area.group = group;
    return area;
}

// Must come before the run. The names are in mixed case here, while the expected maps have them in
// capitals.
void writeDatabase(const Scratch& scratch, const Database& database) {
    scratch.write("c/BBS/SysFile.Dat", database.areas);
    scratch.write("c/BBS/SysFile.Idx", database.index);
}

// The full set of files after a run with a rebuild: the new pair, and the pair from before it
// under ._DA and ._ID. The maps are compared whole, so a missing or extra entry fails as well.
Files databaseBesideBackup(const Database& after, const Database& before) {
    return {{"SYSFILE.DAT", after.areas}, {"SYSFILE.IDX", after.index},
            {"SYSFILE._DA", before.areas}, {"SYSFILE._ID", before.index}};
}

// Fits only databases whose areas all come out as Ok; a hidden area changes both its line and the
// total. Pass the areas with the numbers they have after the rebuild.
std::string rebuildOkOutput(const std::vector<AreaFields>& areas) {
    std::vector<ListingLine> lines;
    for (const AreaFields& area : areas) lines.push_back({area.number, area.name, true, "Ok"});
    return " * Creating back-up files...\r\n" + listing(lines) + " * Total of " + std::to_string(areas.size()) +
           " Areas.\r\n";
}

// Only the area lines: the heading and the total are left to the caller, because a TIC import
// alone prints no total and a scan does.
std::string newAreaLines(const std::vector<AreaFields>& areas) {
    std::vector<ListingLine> lines;
    for (const AreaFields& area : areas) lines.push_back({area.number, area.name, false, ""});
    return listing(lines);
}

// Rebuild, rounding, TIC import, scan and sort in one run. The TIC import
// runs first, so the directory that it and the scan both name gets its
// area from the TIC line; the scan passes over the directory that the
// database already has.
TEST(WholeRun, TicScanRoundingAndSortByteForByte) {
    // The area with 192 is expected as Hide and left out of the rebuild's total (2 of 3), yet it
    // stays in the database and takes part in the sort.
    const std::vector<AreaFields> existing = {
        existingArea(1, "Zeta Files", "C:\\FILES\\ZETA\\"),
        existingArea(2, "alpha", "C:\\FILES\\ALPHA\\", 192),
        existingArea(5, "Mid", "D:\\CD\\UTILS\\"),
    };
    Scratch scratch;
    const Database before = databaseOf(existing);
    writeDatabase(scratch, before);
    // Covers a comment line, a keyword in mixed case and lower-case paths without a final
    // backslash. The ALPHA line names a directory that already has an area, so it must make none.
    scratch.write("c/WORK/Tic.Cfg",
                  "; areas of the TIC processor\r\n"
                  "Area c:\\tic\\news news_tag News from the net\r\n"
                  "AREA C:\\FILES\\ALPHA\\ alpha\r\n"
                  "AREA d:\\games games_tag\r\n");
    scratch.addDrive('D', "d");
    scratch.write("d/CD/UTILS/FILES.BBS", "UTIL.ZIP A utility\r\n");
    scratch.write("d/CD/UTILS/DOS/FILES.BBS", "DOS.ZIP For DOS\r\n");
    scratch.write("d/GAMES/FILES.BBS", "GAME.ZIP A game\r\n");
    scratch.write("d/TEXT/files.bbs", "READ.ME Read me\r\n");
    // The description replaces the name made from the path: the area becomes "Text files" and not
    // "Text".
    scratch.write("d/DESCRIPT.ION", "text   Text files\r\n");

    // The drive stands before TIC here, but the import is still expected to run first.
    const RunResult result =
        scratch.run({"D:\\", "TIC", "C:\\WORK\\Tic.Cfg", "GROUP", "7", "F01", "SORT:N"});

    // The last existing number is 5, so F01 moves on to 101 and the scan continues at 103. TIC
    // names come from the path, not from the text after the tag, and end in a blank that scanned
    // names lack.
    const std::vector<AreaFields> ticAreas = {newArea(101, "Tic News ", "C:\\TIC\\NEWS\\", "NEWS_TAG", 7),
                                              newArea(102, "Games ", "D:\\GAMES\\", "GAMES_TAG", 7)};
    const std::vector<AreaFields> scanAreas = {newArea(103, "Cd Utils Dos", "D:\\CD\\UTILS\\DOS\\", "", 7),
                                               newArea(104, "Text files", "D:\\TEXT\\", "", 7)};
    // In file order: Zeta Files, alpha, Mid, Tic News, Games, Cd Utils Dos, Text files.
    std::vector<AreaFields> sorted = {existing[1], scanAreas[0], ticAreas[1], existing[2],
                                      scanAreas[1], ticAreas[0], existing[0]};
    // Letter case does not count in the sort: by plain byte values "alpha" would come after "Zeta
    // Files".
    std::vector<ListingLine> sortLines;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Sorting numbers the areas afresh from 1. The elements are copies, so ticAreas and
        // scanAreas keep 101 to 104 for the lines printed before the sort.
        sorted[i].number = static_cast<int>(i + 1);
        sortLines.push_back({sorted[i].number, sorted[i].name, true, ""});
    }
    // The three totals count differently: 2 leaves out the hidden area, 4 adds the TIC and scan
    // areas together, and 7 is every area, hidden or not.
    const std::string expectedOut =
        bannerBytes() + " * Creating back-up files...\r\n" +
        listing({{1, "Zeta Files", true, "Ok"}, {2, "alpha", true, "Hide"}, {5, "Mid", true, "Ok"}}) +
        crlf({" * Hidden 1 Areas.", " * Total of 2 Areas.", " * Creating new areas from C:\\WORK\\Tic.Cfg"}) +
        newAreaLines(ticAreas) + " * Creating new areas from D:\r\n" + newAreaLines(scanAreas) +
        crlf({" * Total of 4 new Areas.", " * Sorting Areas by name"}) + listing(sortLines) +
        " * Total of 7 Areas.\r\n";
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, expectedOut);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(filesIn(scratch), databaseBesideBackup(databaseOf(sorted), before));
}

// Without a database there is nothing to rebuild or back up, so neither back-up lines nor ._DA and
// ._ID files are expected.
TEST(WholeRun, FirstRunWithF01StartsAt101) {
    Scratch scratch;
    scratch.write("c/WORK/Tic.Cfg", "AREA C:\\NEWS\\ NEWS\r\nAREA C:\\MAIL\\ MAIL\r\n");

    const RunResult result = scratch.run({"TIC", "C:\\WORK\\Tic.Cfg", "F01"});

    const std::vector<AreaFields> made = {newArea(101, "News ", "C:\\NEWS\\", "NEWS"),
                                          newArea(102, "Mail ", "C:\\MAIL\\", "MAIL")};
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from C:\\WORK\\Tic.Cfg\r\n" + newAreaLines(made));
    const Database after = databaseOf(made);
    EXPECT_EQ(filesIn(scratch), (Files{{"SYSFILE.DAT", after.areas}, {"SYSFILE.IDX", after.index}}));
}

TEST(WholeRun, RenumberWith23AreasAndF00StartsAt100) {
    std::vector<AreaFields> existing;
    // The numbers fall from 500 to 346, so the result shows which one the rounding starts from:
    // 100 follows the renumbered 23, whereas 346 would lead to 400.
    for (int i = 0; i < 23; ++i) existing.push_back(existingArea(500 - 7 * i, "Area " + std::to_string(i), "C:\\A\\"));
    Scratch scratch;
    const Database before = databaseOf(existing);
    writeDatabase(scratch, before);
    scratch.write("c/WORK/Tic.Cfg", "AREA C:\\NEWS\\ NEWS\r\n");

    const RunResult result = scratch.run({"TIC", "C:\\WORK\\Tic.Cfg", "RENUMBER", "F00"});

    std::vector<AreaFields> after = existing;
    for (std::size_t i = 0; i < after.size(); ++i) after[i].number = static_cast<int>(i + 1);
    const AreaFields made = newArea(100, "News ", "C:\\NEWS\\", "NEWS");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + rebuildOkOutput(after) +
                              " * Creating new areas from C:\\WORK\\Tic.Cfg\r\n" + newAreaLines({made}));
    // Added only now, because the rebuild output above must list the 23 old areas without it.
    after.push_back(made);
    EXPECT_EQ(filesIn(scratch), databaseBesideBackup(databaseOf(after), before));
}

// The last area in file order counts, not the largest: after 50 and 37,
// F0 starts at 40.
TEST(WholeRun, F0AfterLastArea37NumbersScannedAreas40On) {
    const std::vector<AreaFields> existing = {existingArea(50, "Fifty", "C:\\50\\"),
                                              existingArea(37, "Thirty-seven", "C:\\37\\")};
    Scratch scratch;
    const Database before = databaseOf(existing);
    writeDatabase(scratch, before);
    scratch.addDrive('D', "d");
    // Written out of order on purpose: the areas are expected by name, A, B, C. An empty FILES.BBS
    // is enough for a directory to get its area.
    for (const char* dir : {"d/C", "d/A", "d/B"}) scratch.write(std::string(dir) + "/FILES.BBS", "");

    const RunResult result = scratch.run({"D:", "F0"});

    const std::vector<AreaFields> made = {newArea(40, "A", "D:\\A\\"), newArea(41, "B", "D:\\B\\"),
                                          newArea(42, "C", "D:\\C\\")};
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + rebuildOkOutput(existing) + " * Creating new areas from D:\r\n" +
                              newAreaLines(made) + " * Total of 3 new Areas.\r\n");
    std::vector<AreaFields> after = existing;
    after.insert(after.end(), made.begin(), made.end());
    EXPECT_EQ(filesIn(scratch), databaseBesideBackup(databaseOf(after), before));
}

// A rounding past 32767 is harmless while no area is made.
TEST(WholeRun, RoundingPastTheHighestNumberWithoutNewAreasChangesNothing) {
    // F01 after 32765 would give 32801, but the only TIC line names the directory this area
    // already has.
    const std::vector<AreaFields> existing = {existingArea(32765, "Last", "C:\\L\\")};
    Scratch scratch;
    const Database before = databaseOf(existing);
    writeDatabase(scratch, before);
    scratch.write("c/WORK/Tic.Cfg", "AREA C:\\L\\ KNOWN\r\n");

    const RunResult result = scratch.run({"TIC", "C:\\WORK\\Tic.Cfg", "F01"});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + rebuildOkOutput(existing) + " * Creating new areas from C:\\WORK\\Tic.Cfg\r\n");
    EXPECT_EQ(filesIn(scratch), databaseBesideBackup(before, before));
}

// No area is ever written with a number above 32767: the run says so, ends
// with exit code 1 and leaves the database as it was before the run, also
// without the areas it had made before.
TEST(WholeRun, AnAreaNumberPast32767EndsTheRunWithTheDatabaseAsBefore) {
    struct Case {
        const char* what;
        int last;
        const char* numbering;  // empty: none
        // Stays in the output although the area itself must not reach the database.
        std::string madeFirst;  // listing bytes of the areas made before
        const char* message;
    };
    // F0 after 32760 goes to 32770, so the first area already fails; after 32766 the first area
    // still gets 32767 and the second fails at 32768. The listing bytes are split into two
    // literals because the digits would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"F0 after 32760", 32760, "F0", "", " * Area number above 32767 (32770)\r\n"},
        {"the second area after 32766", 32766, "", "   \xC0\xC4" "32767 - News \r\n",
         " * Area number above 32767 (32768)\r\n"},
    };
    for (const Case& c : cases) {
        const std::vector<AreaFields> existing = {existingArea(c.last, "Last", "C:\\L\\")};
        Scratch scratch;
        const Database before = databaseOf(existing);
        writeDatabase(scratch, before);
        scratch.write("c/WORK/Tic.Cfg", "AREA C:\\NEWS\\ NEWS\r\nAREA C:\\MAIL\\ MAIL\r\n");
        // SORT:N is given, but no sorting line is expected: the run ends before that step.
        std::vector<std::string> arguments = {"TIC", "C:\\WORK\\Tic.Cfg", "SORT:N"};
        if (*c.numbering != '\0') arguments.push_back(c.numbering);

        const RunResult result = scratch.run(arguments);

        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_EQ(result.out, bannerBytes() + rebuildOkOutput(existing) +
                                  " * Creating new areas from C:\\WORK\\Tic.Cfg\r\n" + c.madeFirst + c.message)
            << c.what;
        // The output announces back-up files, yet none may be left beside the restored pair.
        EXPECT_EQ(filesIn(scratch), (Files{{"SYSFILE.DAT", before.areas}, {"SYSFILE.IDX", before.index}}))
            << c.what;
    }
}

}  // namespace
}  // namespace tarvex::testing
