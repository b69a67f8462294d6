#include <gtest/gtest.h>

#include <map>

#include "support/creation_output.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"
#include "support/skip_on_windows.h"

namespace tarvex::testing {
namespace {

// Drive D with one directory that holds two ordinary files and no list.
void buildUnlistedDirectory(Scratch& scratch) {
    scratch.addDrive('D', "d");
    scratch.write("d/TOOLS/ZIP.EXE", "z");
    scratch.write("d/TOOLS/arj.exe", "a");
}

TEST(FileLists, RelativeCreateListDirIsTakenFromStartDir) {
    Scratch scratch;
    buildUnlistedDirectory(scratch);
    scratch.makeDirs("c/WORK/LISTS");
    const RunResult result = scratch.run({"D:\\TOOLS", "CREATEFBBS", "LISTS"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(scratch.read("c/WORK/LISTS/FILES.1"), "ARJ.EXE\r\nZIP.EXE\r\n");
    const std::string record =
        areaRecord({.name = "Tools", .number = 1, .downloadPath = "D:\\TOOLS\\", .fileListPath = "LISTS\\FILES.1"});
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), record);
}

TEST(FileLists, DriveRelativeCreateListDirIsOnTheDriveOfStartDir) {
    Scratch scratch;
    buildUnlistedDirectory(scratch);
    scratch.makeDirs("c/LISTS");
    scratch.makeDirs("d/LISTS");
    const RunResult result = scratch.run({"D:\\TOOLS", "CREATEFBBS", "\\LISTS"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(scratch.read("c/LISTS/FILES.1"), "ARJ.EXE\r\nZIP.EXE\r\n");
    EXPECT_TRUE(scratch.list("d/LISTS").empty());
    const std::string record =
        areaRecord({.name = "Tools", .number = 1, .downloadPath = "D:\\TOOLS\\", .fileListPath = "\\LISTS\\FILES.1"});
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), record);
}

TEST(FileLists, CopyIsNamedAfterTheLastThreeDigitsOfTheAreaNumber) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/CD/FILES.BBS", "");
    scratch.makeDirs("c/LISTS");
    const std::string last = areaRecord({.name = "Last", .number = 1006, .downloadPath = "C:\\BBS\\"});
    scratch.write("c/BBS/SysFile.Dat", last);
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
    scratch.write("d/B/FILES.BBS", std::string(40000, 'b'));
    scratch.makeDirs("c/LISTS");
    const std::string before = areaRecord({.name = "Old", .number = 3, .downloadPath = "C:\\BBS\\"});
    scratch.write("c/BBS/SysFile.Dat", before);
    scratch.write("c/BBS/SysFile.Idx", indexEntry(before));
    const RunResult result = scratch.run({"D:\\", "COPYFBBS", "C:\\LISTS"}, {.fileSizeLimit = 20000});

    EXPECT_EQ(result.exitCode, 101);
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput({{3, "Old"}}) + " * Creating new areas from D:\r\n" +
                              "   \xC0\xC4   4 - A");
    EXPECT_EQ(result.err.substr(0, 21), "Runtime error 101 at ");
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), before);
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.IDX"), indexEntry(before));
}

}  // namespace
}  // namespace tarvex::testing
