// Symbolic links planted where tarvex writes or scans: it writes no file
// through a link, and it takes nothing from a link that leads out of the
// scanned drive. Every target stays as it was, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/creation_output.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"
#include "support/stopped_run.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

const std::string targetBytes = "root:x:0:0:root:/root:/bin/bash\n";

std::string withLocationMasked(const std::string& text) {
    return std::regex_replace(text, std::regex("^(Runtime error [0-9]{3} at )[0-9A-F]{8}\\."), "$1XXXXXXXX.");
}

void link(const Scratch& scratch, const std::string& target, const std::string& relative) {
    fs::create_symlink(target, scratch.host(relative));
}

struct PlantedLink {
    const char* what;
    const char* linkName;  // below the scratch root
    const char* dosName;   // as the failure stop names it
    bool targetExists;
    std::vector<std::string> arguments;
    // When the link stands where a file is renamed to: that file, its DOS
    // name and where it is below the scratch root.
    const char* renamedDosName = nullptr;
    const char* renamedFile = nullptr;
};

// What the failure stop says the run could not do.
std::string failedStep(const Scratch& scratch, const PlantedLink& planted) {
    if (planted.renamedDosName == nullptr) {
        return "create " + std::string(planted.dosName) + " (host path " + scratch.host(planted.linkName) + ")";
    }
    return "rename " + std::string(planted.renamedDosName) + " to " + planted.dosName + " (host path " +
           scratch.host(planted.renamedFile) + " to " + scratch.host(planted.linkName) + ")";
}

void PrintTo(const PlantedLink& planted, std::ostream* out) { *out << planted.what; }

class LinkWhereAFileIsWritten : public ::testing::TestWithParam<PlantedLink> {};

// A database of one area beside the link; D:\CD holds a list and a file.
TEST_P(LinkWhereAFileIsWritten, StopsTheRunBeforeTheTargetIsTouched) {
    SKIP_ON_WINDOWS("symbolic links");
    const PlantedLink& planted = GetParam();
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/CD/FILES.BBS", "the list\r\n");
    scratch.makeDirs("c/LISTS");
    const std::string record = areaRecord({.name = "Old", .number = 1, .downloadPath = "C:\\BBS\\"});
    scratch.write("c/BBS/SysFile.Dat", record);
    scratch.write("c/BBS/SysFile.Idx", indexEntry(record));
    const std::string target = scratch.host("outside/target");
    if (planted.targetExists) scratch.write("outside/target", targetBytes);
    link(scratch, target, planted.linkName);

    const RunResult result = scratch.run(planted.arguments);
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(withLocationMasked(result.err),
              "Runtime error 005 at XXXXXXXX.\r\ntarvex could not " + failedStep(scratch, planted) +
                  ": it is a symbolic link (to " + target + "), and tarvex writes no file through a link\r\n" +
                  restoredLine);
    if (planted.targetExists) {
        EXPECT_EQ(scratch.read("outside/target"), targetBytes);
    } else {
        EXPECT_FALSE(scratch.exists("outside/target"));
    }
    EXPECT_EQ(fs::read_symlink(scratch.host(planted.linkName)), target);
    EXPECT_EQ(scratch.read("c/BBS/SysFile.Dat"), record);
    EXPECT_EQ(scratch.read("c/BBS/SysFile.Idx"), indexEntry(record));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkWhereAFileIsWritten,
    ::testing::Values(
        // The new database is put in place by a rename: it meets the link
        // there, the old SysFile.Dat having been renamed away.
        PlantedLink{"DatabaseFileInSmallLetters", "c/BBS/sysfile.dat", "C:\\BBS\\SYSFILE.DAT", true, {"-"},
                    "C:\\BBS\\SYSFILE.NDA", "c/BBS/SYSFILE.NDA"},
        PlantedLink{"CopiedList", "c/LISTS/FILES.2", "C:\\LISTS\\FILES.2", true, {"D:\\CD", "COPYFBBS", "C:\\LISTS"}},
        PlantedLink{"GeneratedList", "c/LISTS/files.2", "C:\\LISTS\\FILES.2", true,
                    {"D:\\CD", "LOOK", "NONE.TXT", "CREATEFBBS", "C:\\LISTS"}},
        PlantedLink{"DanglingLink", "c/LISTS/FILES.2", "C:\\LISTS\\FILES.2", false,
                    {"D:\\CD", "COPYFBBS", "C:\\LISTS"}}),
    [](const ::testing::TestParamInfo<PlantedLink>& test) { return test.param.what; });

// A list that is a link to a file outside the drive, and a directory link
// to a tree outside it, give nothing: no copy, no line in a generated
// list, no areas; each link is named once. A link within the drive is
// followed as any entry.
TEST(LinksInTheScannedTree, ThoseLeadingOutOfTheDriveArePassedOver) {
    SKIP_ON_WINDOWS("symbolic links");
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.makeDirs("c/LISTS");
    scratch.write("outside/passwd", targetBytes);
    scratch.write("outside/share/FILES.BBS", "shared\r\n");
    scratch.write("outside/share/doc/FILES.BBS", "doc\r\n");
    scratch.write("d/CD/X.EXE", "x");
    link(scratch, scratch.host("outside/passwd"), "d/CD/FILES.BBS");
    link(scratch, scratch.host("outside/passwd"), "d/CD/PASSWD");
    link(scratch, scratch.host("outside/share"), "d/SHARE");
    scratch.write("d/IN/REAL.LST", "inside\r\n");
    link(scratch, "REAL.LST", "d/IN/FILES.BBS");

    const RunResult result = scratch.run({"D:\\", "COPYFBBS", "C:\\LISTS", "CREATEFBBS", "C:\\LISTS"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\r\n" +
                              newAreaListing({{1, "Cd"}, {2, "In"}}) + " * Total of 2 new Areas.\r\n");
    EXPECT_EQ(result.err,
              newDatabaseNotice() + " * Link out of drive D: passed over (D:\\SHARE)\r\n"
              " * Link out of drive D: passed over (D:\\CD\\FILES.BBS)\r\n"
              " * Link out of drive D: passed over (D:\\CD\\PASSWD)\r\n");
    EXPECT_EQ(scratch.read("c/LISTS/FILES.1"), "X.EXE\r\n");
    EXPECT_EQ(scratch.read("c/LISTS/FILES.2"), "inside\r\n");
    EXPECT_EQ(scratch.list("c/LISTS"), (std::vector<std::string>{"FILES.1", "FILES.2"}));
    EXPECT_EQ(scratch.read("outside/passwd"), targetBytes);
}

}  // namespace
}  // namespace tarvex::testing
