// Trees that a CD-ROM never holds but a host can: link loops, FIFOs and
// devices where a list is looked for, names that are not UTF-8, names
// that differ only in case or hold a colon, a very deep tree, and a tree
// that changes while it is scanned. Each case ends with the outcome its
// test names, and none hangs: a run that takes longer than a minute is
// killed and fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "support/creation_output.h"
#include "support/open_hold.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

const RunOptions withinAMinute{.killAfterMs = 60000};

void addDriveD(Scratch& scratch) {
    scratch.addDrive('D', "d");
    scratch.makeDirs("c/LISTS");
}

void link(const Scratch& scratch, const std::string& target, const std::string& relative) {
    fs::create_symlink(target, scratch.host(relative));
}

void makeFifo(const Scratch& scratch, const std::string& relative) {
    ASSERT_EQ(::mkfifo(scratch.host(relative).c_str(), 0644), 0) << relative;
}

std::string scanOutput(const std::vector<ListedArea>& areas) {
    return bannerBytes() + " * Creating new areas from D:\r\n" + newAreaListing(areas) + " * Total of " +
           std::to_string(areas.size()) + " new Areas.\r\n";
}

std::string area(const std::string& name, int number, const std::string& downloadPath,
                 const std::string& fileListPath = "") {
    return areaRecord({.name = name, .number = number, .downloadPath = downloadPath, .fileListPath = fileListPath});
}

// A second run that checks every area: each download path still leads to
// its host directory, so PURGE keeps them all.
void expectKeptByPurge(const Scratch& scratch, const std::vector<ListedArea>& areas) {
    const RunResult again = scratch.run({"-", "PURGE"}, withinAMinute);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, bannerBytes() + rebuildOutput(areas));
}

// Outcome: a link to the directory itself, to a parent, to the host root
// or to the drive's root is not descended; a link that leads nowhere or to
// itself is not seen; a link to a sibling is an ordinary directory.
TEST(OddTrees, LinkLoopsAreNotDescended) {
    Scratch scratch;
    addDriveD(scratch);
    scratch.write("d/LOOPS/FILES.BBS", "");
    scratch.write("d/LOOPS/SUB/FILES.BBS", "");
    link(scratch, ".", "d/LOOPS/SELF");
    link(scratch, "..", "d/LOOPS/UP");
    link(scratch, "/", "d/LOOPS/ROOT");
    link(scratch, "../..", "d/LOOPS/SUB/BACK");
    link(scratch, "LOOPS", "d/SIBLING");
    link(scratch, "KNOT", "d/KNOT");
    link(scratch, "NOWHERE", "d/DANGLING");

    const RunResult result = scratch.run({"D:\\"}, withinAMinute);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, scanOutput({{1, "Loops"}, {2, "Loops Sub"}, {3, "Sibling"}, {4, "Sibling Sub"}}));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaFile({area("Loops", 1, "D:\\LOOPS\\"), area("Loops Sub", 2, "D:\\LOOPS\\SUB\\"),
                        area("Sibling", 3, "D:\\SIBLING\\"), area("Sibling Sub", 4, "D:\\SIBLING\\SUB\\")}));
}

// Outcome: a FIFO or a device named FILES.BBS is no list, so its directory
// gets no area; with CREATEFBBS the generated list names the ordinary
// files only. A FIFO named Descript.Ion gives no description. Nothing
// waits on a FIFO.
TEST(OddTrees, FifoOrDeviceNamedFilesBbsIsNoList) {
    for (const bool generate : {false, true}) {
        SCOPED_TRACE(generate ? "CREATEFBBS" : "no CREATEFBBS");
        Scratch scratch;
    addDriveD(scratch);
        scratch.write("d/FIFO/A.ZIP", "a");
        makeFifo(scratch, "d/FIFO/FILES.BBS");
        scratch.write("d/DEVICE/B.ZIP", "b");
        link(scratch, "/dev/null", "d/DEVICE/FILES.BBS");
        scratch.write("d/REAL/FILES.BBS", "");
        makeFifo(scratch, "d/Descript.Ion");

        std::vector<std::string> arguments = {"D:\\"};
        if (generate) arguments.insert(arguments.end(), {"CREATEFBBS", "C:\\LISTS"});
        const RunResult result = scratch.run(arguments, withinAMinute);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        if (!generate) {
            EXPECT_EQ(result.out, scanOutput({{1, "Real"}}));
            EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile({area("Real", 1, "D:\\REAL\\")}));
            continue;
        }
        EXPECT_EQ(result.out, scanOutput({{1, "Device"}, {2, "Fifo"}, {3, "Real"}}));
        EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
                  areaFile({area("Device", 1, "D:\\DEVICE\\", "C:\\LISTS\\FILES.1"),
                            area("Fifo", 2, "D:\\FIFO\\", "C:\\LISTS\\FILES.2"), area("Real", 3, "D:\\REAL\\")}));
        const std::map<std::string, std::string> lists = {{"FILES.1", "B.ZIP\r\n"}, {"FILES.2", "A.ZIP\r\n"}};
        EXPECT_EQ(filesIn(scratch, "c/LISTS"), lists);
    }
}

// Outcome: a FIFO where tarvex.cfg or the TIC file should be is taken as
// missing: the defaults stand, and there is no import.
TEST(OddTrees, FifoWhereATextFileIsReadIsTakenAsMissing) {
    Scratch scratch;
    makeFifo(scratch, "c/TARVEX/tarvex.cfg");
    makeFifo(scratch, "c/WORK/TIC.CFG");
    const RunResult result = scratch.run({"TIC", "TIC.CFG"}, withinAMinute);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes());
}

// Outcome: a byte that is not UTF-8, and a backslash, become "_" in the DOS
// name and so in the area's path and name; a UTF-8 name becomes its
// code-page-437 letters. A later run finds each directory by that path.
TEST(OddTrees, NamesThatAreNotUtf8) {
    Scratch scratch;
    scratch.setEnv("TARVEX_NAMES", "long");  // a case of the whole host names
    addDriveD(scratch);
    scratch.write("d/caf\xE9/FILES.BBS", "");      // Latin-1
    scratch.write("d/caf\xC3\xA9/FILES.BBS", "");  // UTF-8
    scratch.write("d/a\\b/FILES.BBS", "");
    scratch.write("d/\xFF\xFE/FILES.BBS", "");

    const RunResult result = scratch.run({"D:\\"}, withinAMinute);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<ListedArea> areas = {{1, "A_B"}, {2, "Caf_"}, {3, "Caf\x90"}, {4, "__"}};
    EXPECT_EQ(result.out, scanOutput(areas));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaFile({area("A_B", 1, "D:\\A_B\\"), area("Caf_", 2, "D:\\CAF_\\"),
                        area("Caf\x90", 3, "D:\\CAF\x90\\"), area("__", 4, "D:\\__\\")}));
    expectKeptByPurge(scratch, areas);
}

// Outcome: of names that differ only in case, one is seen: the one whose
// host name is the DOS name, else the first in byte order of host names;
// the other is not scanned. Files that differ only in case are listed once.
TEST(OddTrees, NamesThatDifferOnlyInCase) {
    Scratch scratch;
    scratch.setEnv("TARVEX_NAMES", "long");  // a case of the whole host names
    addDriveD(scratch);
    scratch.write("d/GAMES/FILES.BBS", "");
    scratch.write("d/games/X.ZIP", "never seen");
    scratch.write("d/Music/FILES.BBS", "");
    scratch.write("d/mUSIC/Y.ZIP", "never seen");
    scratch.write("d/LIST/a.txt", "a");
    scratch.write("d/LIST/A.TXT", "A");

    const RunResult result = scratch.run({"D:\\", "CREATEFBBS", "C:\\LISTS"}, withinAMinute);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, scanOutput({{1, "Games"}, {2, "List"}, {3, "Music"}}));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaFile({area("Games", 1, "D:\\GAMES\\"), area("List", 2, "D:\\LIST\\", "C:\\LISTS\\FILES.2"),
                        area("Music", 3, "D:\\MUSIC\\")}));
    const std::map<std::string, std::string> lists = {{"FILES.2", "A.TXT\r\n"}};
    EXPECT_EQ(filesIn(scratch, "c/LISTS"), lists);
}

// Outcome: a directory "a:b" is entered by its name, not taken for drive A:
// it gets its area D:\A:B\, its description, and its subdirectories are
// scanned; a later run finds it by that path.
TEST(OddTrees, ColonInANameIsNoDrive) {
    Scratch scratch;
    addDriveD(scratch);
    scratch.write("d/a:b/FILES.BBS", "");
    scratch.write("d/a:b/SUB/FILES.BBS", "");
    scratch.write("d/Descript.Ion", "a:b The colon directory\r\n");

    const RunResult result = scratch.run({"D:\\"}, withinAMinute);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<ListedArea> areas = {{1, "The colon directory"}, {2, "A:b Sub"}};
    EXPECT_EQ(result.out, scanOutput(areas));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaFile({area("The colon directory", 1, "D:\\A:B\\"), area("A:b Sub", 2, "D:\\A:B\\SUB\\")}));
    expectKeptByPurge(scratch, areas);
}

// Outcome: the walk goes down while the DOS path fits 255 characters
// (D:\N\N... to level 126) and ends there without trouble; areas are made
// only where the download path fits its field (levels 1 to 18).
TEST(OddTrees, TwoHundredLevelsDeep) {
    Scratch scratch;
    addDriveD(scratch);
    std::string relative = "d";
    for (int level = 1; level <= 200; ++level) {
        relative += "/N";
        scratch.write(relative + "/FILES.BBS", "");
    }

    const RunResult result = scratch.run({"D:\\"}, withinAMinute);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<ListedArea> listed;
    std::vector<std::string> records;
    std::string path = "D:";
    std::string name;
    for (int level = 1; level <= 18; ++level) {
        path += "\\N";
        name += level == 1 ? "N" : " N";
        listed.push_back({level, name});
        records.push_back(area(name, level, path + "\\"));
    }
    EXPECT_EQ(result.out, scanOutput(listed));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile(records));
}

// The tree of the two tests below: the scan is held when it opens
// D:\Descript.Ion for the area of D:\A, after it has listed A and B.
class TreeChangedWhileScanned : public ::testing::Test {
protected:
    Scratch scratch;
    const std::vector<std::string> database = {area("Old", 1, "C:\\")};

    void SetUp() override {
        addDriveD(scratch);
        scratch.write("c/BBS/SYSFILE.DAT", areaFile(database));
        scratch.write("c/BBS/SYSFILE.IDX", indexFile(database));
        scratch.write("d/Descript.Ion", "");
        scratch.write("d/A/FILES.BBS", "");
        scratch.write("d/A/SUB/FILES.BBS", "");
        scratch.write("d/B/FILES.BBS", "");
    }

    // Runs the scan and removes `relative` while the scan is held.
    RunResult runRemovingWhileHeld(const std::string& relative) {
        OpenHold hold(scratch.host("d"), "Descript.Ion");
        if (!hold.available()) return {};
        auto run = std::async(std::launch::async, [&] { return scratch.run({"D:\\"}, withinAMinute); });
        EXPECT_TRUE(hold.waitUntilHeld(std::chrono::seconds(30)));
        scratch.remove(relative);
        hold.release();
        return run.get();
    }
};

// Outcome: the change into the removed directory fails because it is not
// there: the scan passes it over, names it on standard error, and goes on;
// the run ends normally.
TEST_F(TreeChangedWhileScanned, DirectoryRemovedBetweenTheSearchAndTheChangeIsPassedOver) {
    const RunResult result = runRemovingWhileHeld("d/B");
    if (result.exitCode == -1) GTEST_SKIP() << "fanotify needs root";
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, " * Passed over, gone since it was listed (D:\\B)\r\n");
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput({{1, "Old"}}) + " * Creating new areas from D:\r\n" +
                              newAreaListing({{2, "A"}, {3, "A Sub"}}) + " * Total of 2 new Areas.\r\n");
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaFile({database[0], area("A", 2, "D:\\A\\"), area("A Sub", 3, "D:\\A\\SUB\\")}));
}

// Outcome: the directory being scanned is removed: its area (already
// decided) is made, its subdirectories are no longer found, and the scan
// goes on with the next directory; the run ends normally.
TEST_F(TreeChangedWhileScanned, CurrentDirectoryRemovedEndsItsPartOfTheWalk) {
    const RunResult result = runRemovingWhileHeld("d/A");
    if (result.exitCode == -1) GTEST_SKIP() << "fanotify needs root";
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput({{1, "Old"}}) + " * Creating new areas from D:\r\n" +
                              newAreaListing({{2, "A"}, {3, "B"}}) + " * Total of 2 new Areas.\r\n");
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaFile({database[0], area("A", 2, "D:\\A\\"), area("B", 3, "D:\\B\\")}));
}

}  // namespace
}  // namespace tarvex::testing
