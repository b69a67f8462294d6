/*
 * Runs the program on scratch DOS drives and checks how the scan of a directory tree becomes new
 * areas in the database. Each test lays out files on the host, calls scratch.run with DOS-style
 * arguments, then compares the exit code, the output and usually the database files with expected
 * bytes or with a second run. The CD-ROM tree serves the first two tests and the LOOK tree the two
 * tests about LOOK; the others write small trees of their own. Area numbers follow the order of
 * the walk, so a directory added to a shared tree shifts the expected listings, records and list
 * names together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "support/creation_output.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

// Directory names that make the paths D:\DEEP\... 38 and 39 characters long.
const std::string name30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
const std::string name31 = name30 + "4";

// The area that is in the database before the CD-ROM scan. It covers D:\KNOWN\, so that directory
// gets no second area although it holds a FILES.BBS, while its subdirectory SUB still gets one.
// Its number 1 makes the new areas start at 2.
std::string knownArea() { return areaRecord({.name = "Known", .number = 1, .downloadPath = "D:\\KNOWN\\"}); }

// A CD-ROM on drive D. Each step writes one entry; `order` decides the
// order in which they are made on the host.
std::vector<std::function<void(Scratch&)>> cdromEntries() {
    // Each step writes a different file, so either order ends in the same tree. The names mix
    // upper and lower case, as in files.bbs and Descript.Ion, and the expected areas appear only
    // if they are matched regardless of case.
    return {
        [](Scratch& s) { s.write("d/FILES.BBS", "root list\r\n"); },
        [](Scratch& s) {
            // The directory GAMES is described twice, under names that differ only in case. The
            // later line has to win: the area is expected as "Games for DOS", not "Games".
            s.write("d/Descript.Ion", "utils   Utilities for DOS\r\nGAMES Games\r\ngames   Games for DOS\r\n");
        },
        [](Scratch& s) { s.write("d/UTILS/FILES.BBS", "utils list\r\n"); },
        [](Scratch& s) { s.write("d/UTILS/Descript.Ion", "A2 Second of the A's\r\n"); },
        [](Scratch& s) { s.write("d/UTILS/B/FILES.BBS", ""); },
        [](Scratch& s) { s.write("d/UTILS/A10/files.bbs", ""); },
        [](Scratch& s) { s.write("d/UTILS/A2/FILES.BBS", ""); },
        [](Scratch& s) { s.write("d/games/doom.zip", "d"); },
        [](Scratch& s) { s.write("d/games/QUAKE.ZIP", "q"); },
        [](Scratch& s) { s.write("d/games/.hidden", "h"); },
        [](Scratch& s) { s.write("d/EMPTY/.hidden", ""); },
        [](Scratch& s) { s.write("d/KNOWN/FILES.BBS", ""); },
        [](Scratch& s) { s.write("d/KNOWN/SUB/FILES.BBS", ""); },
        [](Scratch& s) { s.write("d/DEEP/" + name30 + "/FILES.BBS", ""); },
        [](Scratch& s) { s.write("d/DEEP/" + name31 + "/FILES.BBS", ""); },
        [](Scratch& s) { s.write("d/DEEP/" + name31 + "/X/README.TXT", ""); },
    };
}

// Only the order of the entries depends on `reversed`; the drive, label, list directory and
// database are set up the same way before them. SysFile.Dat is written without an index, so the
// index checked after a run has to be built by that run.
void buildCdrom(Scratch& scratch, bool reversed) {
    scratch.addDrive('D', "d");
    scratch.setLabel('D', "CDROM_UTILS");
    scratch.makeDirs("c/LISTS");
    scratch.write("c/BBS/SysFile.Dat", knownArea());
    auto entries = cdromEntries();
    if (reversed) std::reverse(entries.begin(), entries.end());
    for (const auto& make : entries) make(scratch);
}

// LABEL puts the drive's label in front of names built from the path, but not of names taken from
// a Descript.Ion. CREATEFBBS writes a list into C:\LISTS for a directory that has files but no
// FILES.BBS, here GAMES.
const std::vector<std::string> cdromArguments = {"D:\\", "LABEL", "CREATEFBBS", "C:\\LISTS"};

// A parent is numbered before its subdirectories, and siblings go in plain text order: UTILS is 6,
// A10 is 7 and A2 is 8, since "1" sorts before "2". EMPTY holds only a .hidden file and yields
// neither an area nor a list.
TEST(DirectoryScan, CdromTreeWithLabelAndGeneratedLists) {
    Scratch scratch;
    scratch.setEnv("TARVEX_NAMES", "long");  // a case of the whole host names
    buildCdrom(scratch, false);
    const RunResult result = scratch.run(cdromArguments);

    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The root has no parent and so no description. D:\DEEP holds no
    // ordinary file: nothing is generated. The 39-character directory gets
    // no area, nor does its subdirectory X, whose generated list is then
    // replaced by that of GAMES, which gets the same number.
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput({{1, "Known"}}) + " * Creating new areas from D:\r\n" +
                              newAreaListing({{2, "Cdrom_Utils "},
                                              {3, "Cdrom_Utils Deep Abcdefghijklmnopqrstuvwxyz0123"},
                                              {4, "Games for DOS"},
                                              {5, "Cdrom_Utils Known Sub"},
                                              {6, "Utilities for DOS"},
                                              {7, "Cdrom_Utils Utils A10"},
                                              {8, "Second of the A's"},
                                              {9, "Cdrom_Utils Utils B"}}) +
                              " * Total of 8 new Areas.\r\n");
    // Together with the exact match of the output above, this means that the directory with the
    // 39-character path is left out without a message.
    EXPECT_EQ(result.err, "");

    // Only area 4 has a file-list path, because its list was generated; the areas with a FILES.BBS
    // of their own leave that field unset. The root's name keeps the space after the label, as no
    // words of a path follow it.
    const std::vector<std::string> records = {
        knownArea(),
        areaRecord({.name = "Cdrom_Utils ", .number = 2, .downloadPath = "D:\\"}),
        areaRecord({.name = "Cdrom_Utils Deep Abcdefghijklmnopqrstuvwxyz0123",
                    .number = 3,
                    .downloadPath = "D:\\DEEP\\" + name30 + "\\"}),
        areaRecord({.name = "Games for DOS",
                    .number = 4,
                    .downloadPath = "D:\\GAMES\\",
                    .fileListPath = "C:\\LISTS\\FILES.4"}),
        areaRecord({.name = "Cdrom_Utils Known Sub", .number = 5, .downloadPath = "D:\\KNOWN\\SUB\\"}),
        areaRecord({.name = "Utilities for DOS", .number = 6, .downloadPath = "D:\\UTILS\\"}),
        areaRecord({.name = "Cdrom_Utils Utils A10", .number = 7, .downloadPath = "D:\\UTILS\\A10\\"}),
        areaRecord({.name = "Second of the A's", .number = 8, .downloadPath = "D:\\UTILS\\A2\\"}),
        areaRecord({.name = "Cdrom_Utils Utils B", .number = 9, .downloadPath = "D:\\UTILS\\B\\"}),
    };
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile(records));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.IDX"), indexFile(records));
    // The whole directory is compared, so a stray list under another number fails the test. File
    // names come out sorted and in upper case, doom.zip as DOOM.ZIP, and .hidden is left out.
    const std::map<std::string, std::string> lists = {{"FILES.4", "DOOM.ZIP\r\nQUAKE.ZIP\r\n"}};
    EXPECT_EQ(filesIn(scratch, "c/LISTS"), lists);
}

// A host may return directory entries in the order in which they were made, so the scan has to put
// them in order itself. The two runs are compared with each other only; what the right result
// looks like is fixed by the test above.
TEST(DirectoryScan, DoesNotDependOnTheHostDirectoryOrder) {
    Scratch forward;
    buildCdrom(forward, false);
    Scratch backward;
    buildCdrom(backward, true);

    const RunResult first = forward.run(cdromArguments);
    const RunResult second = backward.run(cdromArguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(filesIn(backward).at("SYSFILE.DAT"), filesIn(forward).at("SYSFILE.DAT"));
    EXPECT_EQ(filesIn(backward, "c/LISTS"), filesIn(forward, "c/LISTS"));
}

// Without CREATEFBBS an ordinary file such as README.TXT does not make its directory an area.
// Finding nothing is no failure: the exit code stays 0.
TEST(DirectoryScan, TreeWithoutListFilesPrintsHeadingAndZeroTotal) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/CD/SUB/README.TXT", "");
    const RunResult result = scratch.run({"D:\\CD"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\\CD\r\n * Total of 0 new Areas.\r\n");
    // at() throws for a missing name, so this asks for a database file that exists and is empty,
    // not for the absence of one.
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), "");
}

// -Q drops the listing of the new areas but must not change what is stored, hence the check of the
// records. "D:" without a backslash is scanned from the root and gives the same heading as "D:\".
TEST(DirectoryScan, QuietModeKeepsHeadingAndTotal) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/A/FILES.BBS", "");
    scratch.write("d/B/FILES.BBS", "");
    const RunResult result = scratch.run({"D:", "-Q"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\r\n * Total of 2 new Areas.\r\n");
    const std::vector<std::string> records = {
        areaRecord({.name = "A", .number = 1, .downloadPath = "D:\\A\\"}),
        areaRecord({.name = "B", .number = 2, .downloadPath = "D:\\B\\"}),
    };
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile(records));
}

// With LABEL a name is the label, a space and the words of the path. Without a label the space
// goes too: D:\CD becomes "Cd", and the root, which has no such words, gets an empty name but
// still counts as an area.
TEST(DirectoryScan, LabelOfAnUnlabelledDriveAddsNothing) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.setLabel('D', "");
    scratch.write("d/FILES.BBS", "");
    scratch.write("d/CD/FILES.BBS", "");
    const RunResult result = scratch.run({"D:\\", "LABEL"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\r\n" + newAreaListing({{1, ""}, {2, "Cd"}}) +
                              " * Total of 2 new Areas.\r\n");
}

// D:\CD with lists found by the LOOK name *.LST: B.LST comes before
// FILES.LST. The directory SUB (36 characters) and the list LONGNAME.LST
// make a file-list path of 48 characters and a NUL; SUBD (37) one more.
const std::string deepDir = "CD\\SUBDIR01\\SUBDIR02\\SUBDIR03";

// The description of CD lies in the root, above the directory where the scans start, and is still
// expected to be found there.
void buildLookTree(Scratch& scratch) {
    scratch.addDrive('D', "d");
    scratch.makeDirs("c/COPIES");
    scratch.makeDirs("c/UP");
    scratch.write("d/Descript.Ion", "cd The whole disk\r\n");
    std::string bigList;
    // 2 * 16384 + 1 is 32769 bytes, so a copy made in blocks of 16384 ends with a block of one
    // byte. As 7 and 256 share no factor, the values 0, 7, 14 and so on pass through all 256 bytes
    // before they repeat, including NUL and line ends that a text-mode copy could change.
    for (int i = 0; i < 2 * 16384 + 1; ++i) bigList += static_cast<char>(i * 7 % 256);
    scratch.write("d/CD/b.lst", bigList);
    scratch.write("d/CD/FILES.LST", "files list");
    scratch.write("d/CD/FILES.BBS", "not looked for");
    scratch.write("d/CD/SUBDIR01/SUBDIR02/SUBDIR03/SUB/LONGNAME.LST", "sub list");
    scratch.write("d/CD/SUBDIR01/SUBDIR02/SUBDIR03/SUBD/LONGNAME.LST", "subd list");
}

// Without COPYFBBS a record stores the path of the list where it was found, so the length of that
// path decides whether the directory can become an area. SUBD is one character too long and is
// missing from the listing, the records and the total, while the exit code stays 0.
TEST(DirectoryScan, LookNameWithWildcardAndTheFileListPathLimit) {
    Scratch scratch;
    buildLookTree(scratch);
    const RunResult result = scratch.run({"D:\\CD", "LOOK", "*.lst"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\\CD\r\n" +
                              newAreaListing({{1, "The whole disk"}, {2, "Cd Subdir01 Subdir02 Subdir03 Sub"}}) +
                              " * Total of 2 new Areas.\r\n");
    // CD holds two matching lists but gets one area with one list. The host name b.lst is stored
    // in upper case.
    const std::vector<std::string> records = {
        areaRecord(
            {.name = "The whole disk", .number = 1, .downloadPath = "D:\\CD\\", .fileListPath = "D:\\CD\\B.LST"}),
        areaRecord({.name = "Cd Subdir01 Subdir02 Subdir03 Sub",
                    .number = 2,
                    .downloadPath = "D:\\" + deepDir + "\\SUB\\",
                    .fileListPath = "D:\\" + deepDir + "\\SUB\\LONGNAME.LST"}),
    };
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile(records));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.IDX"), indexFile(records));
}

// COPYFBBS stores the path of the copy, such as C:\COPIES\FILES.3, which stays short however deep
// the source lies. That is why SUBD, left out in the test above, becomes area 3 here.
TEST(DirectoryScan, CopiedListsAndTheSettingsOfNewAreas) {
    Scratch scratch;
    buildLookTree(scratch);
    const RunResult result = scratch.run({"D:\\CD", "LOOK", "*.LST", "COPYFBBS", "C:\\COPIES", "LEV", "64",
                                          "LEVDOWN", "32", "LEVUP", "48", "GROUP", "7", "FLAG", "fc", "UPLOAD",
                                          "C:\\UP"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\\CD\r\n" +
                              newAreaListing({{1, "The whole disk"},
                                              {2, "Cd Subdir01 Subdir02 Subdir03 Sub"},
                                              {3, "Cd Subdir01 Subdir02 Subdir03 Subd"}}) +
                              " * Total of 3 new Areas.\r\n");
    // The three levels differ, so a mix-up between LEV, LEVDOWN and LEVUP shows. "fc" is expected
    // as attributes 0x01 together with cdromFlag 1, and C:\UP is stored with a closing backslash.
    const auto area = [](const std::string& name, int number, const std::string& directory) {
        return areaRecord({.name = name,
                           .number = number,
                           .uploadPath = "C:\\UP\\",
                           .downloadPath = "D:\\" + directory + "\\",
                           .fileListPath = "C:\\COPIES\\FILES." + std::to_string(number),
                           .attributes = 0x01,
                           .group = 7,
                           .accessLevel = 64,
                           .downloadLevel = 32,
                           .uploadLevel = 48,
                           .cdromFlag = 1});
    };
    const std::vector<std::string> records = {
        area("The whole disk", 1, "CD"),
        area("Cd Subdir01 Subdir02 Subdir03 Sub", 2, deepDir + "\\SUB"),
        area("Cd Subdir01 Subdir02 Subdir03 Subd", 3, deepDir + "\\SUBD"),
    };
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile(records));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.IDX"), indexFile(records));
    // FILES.1 has to equal b.lst byte for byte, which also shows that FILES.LST was not the list
    // taken for CD.
    const std::map<std::string, std::string> copies = {
        {"FILES.1", scratch.read("d/CD/b.lst")}, {"FILES.2", "sub list"}, {"FILES.3", "subd list"}};
    EXPECT_EQ(filesIn(scratch, "c/COPIES"), copies);
}

// The last area has number 32766, so A gets 32767, the largest signed 16-bit value, and B would
// need 32768. A is already printed when the run stops, yet no trace of it may remain in the
// database or its index.
TEST(DirectoryScan, AreaNumberPast32767StopsTheRunWithTheDatabaseAsBefore) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/A/FILES.BBS", "");
    scratch.write("d/B/FILES.BBS", "");
    const std::string before = areaRecord({.name = "Last", .number = 32766, .downloadPath = "C:\\BBS\\"});
    scratch.write("c/BBS/SysFile.Dat", before);
    scratch.write("c/BBS/SysFile.Idx", indexEntry(before));
    const RunResult result = scratch.run({"D:\\"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput({{32766, "Last"}}) + " * Creating new areas from D:\r\n" +
                              newAreaListing({{32767, "A"}}) + " * Area number above 32767 (32768)\r\n");
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), before);
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.IDX"), indexEntry(before));
}

}  // namespace
}  // namespace tarvex::testing
