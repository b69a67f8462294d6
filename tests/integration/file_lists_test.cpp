/*
 * Checks where a run puts its file lists and what it calls them, for lists copied from a directory
 * (COPYFBBS) and lists generated from its file names (CREATEFBBS). Each test lays out DOS drives
 * as directories under a Scratch, runs the program once, and compares the bytes on the host side
 * with expected ones. Two results have to agree: the list in the directory the option leads to,
 * and the path stored in the new area's record in SYSFILE.DAT. That path keeps the directory as it
 * was typed, so the tests check the resolved place and the stored text separately.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/creation_output.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

// Drive D with one directory that holds two ordinary files and no list.
void buildUnlistedDirectory(Scratch& scratch) {
    scratch.addDrive('D', "d");
    // The names are written in reverse order and mixed case, so the expected list, ARJ.EXE before
    // ZIP.EXE, shows that the run both sorts and upper-cases them.
    scratch.write("d/TOOLS/ZIP.EXE", "z");
    scratch.write("d/TOOLS/arj.exe", "a");
}

TEST(FileLists, RelativeCreateListDirIsTakenFromStartDir) {
    Scratch scratch;
    buildUnlistedDirectory(scratch);
    // A relative LISTS is expected here because C:\WORK is the directory the run starts in.
    scratch.makeDirs("c/WORK/LISTS");
    const RunResult result = scratch.run({"D:\\TOOLS", "CREATEFBBS", "LISTS"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(scratch.read("c/WORK/LISTS/FILES.1"), "ARJ.EXE\r\nZIP.EXE\r\n");
    // The record holds LISTS\FILES.1 as typed, not the resolved C:\WORK\LISTS\FILES.1.
    const std::string record =
        areaRecord({.name = "Tools", .number = 1, .downloadPath = "D:\\TOOLS\\", .fileListPath = "LISTS\\FILES.1"});
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), record);
}

TEST(FileLists, DriveRelativeCreateListDirIsOnTheDriveOfStartDir) {
    Scratch scratch;
    buildUnlistedDirectory(scratch);
    scratch.makeDirs("c/LISTS");
    // A directory of the same name on the scanned drive is a decoy: a list that followed the scan
    // to D: would land here, and the emptiness check below would catch it.
    scratch.makeDirs("d/LISTS");
    const RunResult result = scratch.run({"D:\\TOOLS", "CREATEFBBS", "\\LISTS"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(scratch.read("c/LISTS/FILES.1"), "ARJ.EXE\r\nZIP.EXE\r\n");
    EXPECT_TRUE(scratch.list("d/LISTS").empty());
    const std::string record =
        areaRecord({.name = "Tools", .number = 1, .downloadPath = "D:\\TOOLS\\", .fileListPath = "\\LISTS\\FILES.1"});
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), record);
}

// The scan moves D:'s current directory; the lists still go where
// D:LISTS led when the options were checked.
TEST(FileLists, DriveRelativeListDirIsTakenWhereItsDriveWasAtTheChecks) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    // A has no list and B has one, so a single run takes both routes: FILES.1 is generated for
    // area 1 and FILES.2 is copied for area 2.
    scratch.write("d/CD/A/X.EXE", "x");
    scratch.write("d/CD/B/FILES.BBS", "b list");
    scratch.makeDirs("d/LISTS");
    const RunResult result = scratch.run({"D:\\CD", "COPYFBBS", "D:LISTS", "CREATEFBBS", "D:LISTS"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Comparing the whole directory as a map also fails on a stray extra file, which reading the
    // two lists by name would miss.
    EXPECT_EQ(filesIn(scratch, "d/LISTS"),
              (std::map<std::string, std::string>{{"FILES.1", "X.EXE\r\n"}, {"FILES.2", "b list"}}));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaFile({areaRecord({.name = "Cd A", .number = 1, .downloadPath = "D:\\CD\\A\\",
                                    .fileListPath = "D:LISTS\\FILES.1"}),
                        areaRecord({.name = "Cd B", .number = 2, .downloadPath = "D:\\CD\\B\\",
                                    .fileListPath = "D:LISTS\\FILES.2"})}));
}

struct ListInUse {
    // Also the suffix of the generated test name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* what;
    std::vector<std::string> database;       // the areas before the run
    std::vector<std::string> arguments;
    std::string notice;                      // on standard error
    // Only the areas added by the run; the old ones are left out of the comparison because
    // RENUMBER may change them.
    std::vector<std::string> made;           // the new areas
    // "A" when the copy of D:\A's list replaced it, "stale" when the run had no reason to touch
    // it.
    std::string staleAfter;                  // what FILES.4 then holds
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListInUse; without it a failing case would be printed as raw bytes.
void PrintTo(const ListInUse& inUse, std::ostream* out) { *out << inUse.what; }

class ListNamedByAnotherArea : public ::testing::TestWithParam<ListInUse> {};

// C:\LISTS holds FILES.6 and FILES.007, each an old area's list, and a
// stale FILES.4 that no area names; D: has three directories with lists.
TEST_P(ListNamedByAnotherArea, IsNotReplaced) {
    const ListInUse& inUse = GetParam();
    Scratch scratch;
    scratch.addDrive('D', "d");
    // Each list holds just its directory's letter, so the content of a copy tells which directory
    // it came from.
    for (const char* name : {"A", "B", "C"}) scratch.write(std::string("d/") + name + "/FILES.BBS", name);
    scratch.write("c/LISTS/FILES.6", "old 6");
    scratch.write("c/LISTS/FILES.007", "old 007");
    scratch.write("c/LISTS/FILES.4", "stale");
    scratch.write("c/BBS/SysFile.Dat", areaFile(inUse.database));
    scratch.write("c/BBS/SysFile.Idx", indexFile(inUse.database));
    const RunResult result = scratch.run(inUse.arguments);

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, inUse.notice);
    EXPECT_EQ(scratch.read("c/LISTS/FILES.6"), "old 6");
    EXPECT_EQ(scratch.read("c/LISTS/FILES.007"), "old 007");
    EXPECT_EQ(scratch.read("c/LISTS/FILES.4"), inUse.staleAfter);
    const std::string areas = filesIn(scratch).at("SYSFILE.DAT");
    // This has to be an assertion that ends the test: substr below throws when its start lies past
    // the end. With three old and three new areas the file is 6 * 640 = 3840 bytes and the new
    // records start at 1920.
    ASSERT_EQ(areas.size(), (inUse.database.size() + inUse.made.size()) * 640);
    EXPECT_EQ(areas.substr(inUse.database.size() * 640), areaFile(inUse.made));
}

// RENUMBER turns areas 2, 4 and 6 into 1, 2 and 3, so the directories A, B and C become 4, 5 and
// 6. C's usual name, FILES.6, is then still held by this record, although its area is now 3.
const std::string oldSix = areaRecord({.name = "Old six", .number = 6, .downloadPath = "C:\\OLD6\\",
                                       .fileListPath = "C:\\LISTS\\FILES.6"});

INSTANTIATE_TEST_SUITE_P(
    FileLists, ListNamedByAnotherArea,
    ::testing::Values(
        // Area 6 is area 3 after RENUMBER and still names FILES.6; FILES.4
        // is named by none and is replaced.
        ListInUse{"AfterRenumber",
                  {areaRecord({.name = "Two", .number = 2, .downloadPath = "C:\\TWO\\"}),
                   areaRecord({.name = "Four", .number = 4, .downloadPath = "C:\\FOUR\\"}), oldSix},
                  {"D:\\", "RENUMBER", "COPYFBBS", "C:\\LISTS"},
                  " * C:\\LISTS\\FILES.6 is the list of another area; area 6 gets its own (C:\\LISTS\\FILES1.6)\r\n",
                  {areaRecord({.name = "A", .number = 4, .downloadPath = "D:\\A\\",
                               .fileListPath = "C:\\LISTS\\FILES.4"}),
                   areaRecord({.name = "B", .number = 5, .downloadPath = "D:\\B\\",
                               .fileListPath = "C:\\LISTS\\FILES.5"}),
                   areaRecord({.name = "C", .number = 6, .downloadPath = "D:\\C\\",
                               .fileListPath = "C:\\LISTS\\FILES1.6"})},
                  "A"},
        // An old list FILES.007 (of an area 2007 before a RENUMBER) and the
        // list of new area 1007 share their name; a relative CREATEFBBS
        // directory is compared by where it leads.
        ListInUse{"SameLastDigits",
                  {areaRecord({.name = "Seven", .number = 1006, .downloadPath = "C:\\OLD7\\",
                               .fileListPath = "..\\LISTS\\FILES.007"})},
                  {"D:\\C", "LOOK", "NONE", "CREATEFBBS", "..\\LISTS"},
                  " * ..\\LISTS\\FILES.007 is the list of another area; area 1007 gets its own "
                  "(..\\LISTS\\FILES1.007)\r\n",
                  {areaRecord({.name = "C", .number = 1007, .downloadPath = "D:\\C\\",
                               .fileListPath = "..\\LISTS\\FILES1.007"})},
                  "stale"}),
    [](const ::testing::TestParamInfo<ListInUse>& test) { return test.param.what; });

TEST(FileLists, CopyIsNamedAfterTheLastThreeDigitsOfTheAreaNumber) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/CD/FILES.BBS", "");
    scratch.makeDirs("c/LISTS");
    // The highest old number is 1006, so the new area is 1007 and its list takes the extension
    // 007, with the leading zeros kept.
    const std::string last = areaRecord({.name = "Last", .number = 1006, .downloadPath = "C:\\BBS\\"});
    scratch.write("c/BBS/SysFile.Dat", last);
    // The closing backslash of the option must not be doubled in the stored path, which is
    // C:\LISTS\FILES.007.
    const RunResult result = scratch.run({"D:\\CD", "COPYFBBS", "C:\\LISTS\\"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(filesIn(scratch, "c/LISTS"), (std::map<std::string, std::string>{{"FILES.007", ""}}));
    const std::string record =
        areaRecord(
            {.name = "Cd", .number = 1007, .downloadPath = "D:\\CD\\", .fileListPath = "C:\\LISTS\\FILES.007"});
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), last + record);
}

// The list found is itself the copy's target: it is left as it is
// instead of being emptied by the copy.
TEST(FileLists, ListThatIsItsOwnCopyTargetKeepsItsContent) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/CD/FILES.1", "the list");
    // With no database yet the new area is number 1, so the copy would be D:\CD\FILES.1, the very
    // file that FILES.* finds.
    const RunResult result = scratch.run({"D:\\CD", "LOOK", "FILES.*", "COPYFBBS", "D:\\CD"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(scratch.read("d/CD/FILES.1"), "the list");
    const std::string record =
        areaRecord({.name = "Cd", .number = 1, .downloadPath = "D:\\CD\\", .fileListPath = "D:\\CD\\FILES.1"});
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), record);
}

TEST(FileLists, FullDiskWhileCopyingLeavesTheDatabaseAsBefore) {
    SKIP_ON_WINDOWS("a file size limit (RLIMIT_FSIZE)");
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/A/FILES.BBS", "a");
    // The limit applies to each file by itself. A's one-byte list and the few 640-byte records
    // stay below 20000, so the write that fails is the copy of this 40000-byte list, after area 4
    // has already been added.
    scratch.write("d/B/FILES.BBS", std::string(40000, 'b'));
    scratch.makeDirs("c/LISTS");
    const std::string before = areaRecord({.name = "Old", .number = 3, .downloadPath = "C:\\BBS\\"});
    scratch.write("c/BBS/SysFile.Dat", before);
    scratch.write("c/BBS/SysFile.Idx", indexEntry(before));
    const RunResult result = scratch.run({"D:\\", "COPYFBBS", "C:\\LISTS"}, {.fileSizeLimit = 20000});

    EXPECT_EQ(result.exitCode, 101);
    // The output ends at area 4: B's list is copied before its area is announced, so no line for
    // area 5 appears.
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput({{3, "Old"}}) + " * Creating new areas from D:\r\n" +
                              "   \xC0\xC4   4 - A");
    // The first 21 characters are exactly the fixed text; the location after them differs between
    // builds.
    EXPECT_EQ(result.err.substr(0, 21), "Runtime error 101 at ");
    // The record for area 4 must be gone again, and the index must match too, since the two files
    // describe the same areas.
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), before);
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.IDX"), indexEntry(before));
}

}  // namespace
}  // namespace tarvex::testing
