#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/new_area_fields.h"
#include "support/scratch.h"

namespace tarvex::testing {
namespace {

using Arguments = std::vector<std::string>;

// The scan of an empty tree: its heading and a total of 0.
std::string emptyScanOf(const std::string& scanPath) {
    return crlf({" * Creating new areas from " + scanPath, " * Total of 0 new Areas."});
}

TEST(CommandLine, BadCommandsShowTheUsageScreen) {
    const std::vector<Arguments> cases = {
        {"TIC"}, {"tic"}, {".", "LEV"}, {".", "LEV", "0"}, {".", "LEV", "17"},
        {".", "LEV", "208"}, {".", "LEVDOWN", "SYSOPS"}, {".", "LEVUP", "$D0"},
        {".", "GROUP", "256"}, {".", "GROUP", "-1"}, {".", "GROUP", "x"}, {".", "FLAG", "FX"},
        {".", "FLAG", "F-Z"}, {".", "BOGUS"}, {".", "-Q", "PURGE", "LOOK"},
        {"TIC", "a.cfg", "TIC"}, {"TIC", "a.cfg", "a.cfg"}, {".", "SORT:X"},
        // a bad command is seen before the option checks
        {".", "COPYFBBS", "C:\\NOPE", "F2"},
        // a lone --help or --version with anything after it is no help
        {"--help", "BOGUS"}, {"--version", "LEV"}, {"-h", "BOGUS"}, {"/?", "BOGUS"},
    };
    for (const Arguments& arguments : cases) {
        Scratch scratch;
        const RunResult result = scratch.run(arguments);
        EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.out, bannerBytes() + usageBytes()) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.err, "") << ::testing::PrintToString(arguments);
        EXPECT_TRUE(scratch.list("c/BBS").empty()) << ::testing::PrintToString(arguments);
    }
}

// A command line that passes is followed by a COPYFBBS that fails, so that
// the run shows it got as far as the option checks.
TEST(CommandLine, GoodCommandsReachTheOptionChecks) {
    const std::vector<Arguments> cases = {
        {"."}, {".", "lev", "sysop"}, {".", "LEV", "SYS"}, {".", "LEV", "176"},
        {".", "LEVDOWN", "$30", "LEVUP", "twit"}, {".", "GROUP", "0"}, {".", "GROUP", "255"},
        {".", "FLAG", "fgsdnkpc"}, {".", "SORT:N", "sort:d"}, {".", "F0", "F1", "F00", "F01"},
        {".", "-q", "PURGE", "RENUMBER", "HIDE", "DUPES", "LABEL"},
        {"tic", "a.cfg"}, {"TIC", "a.cfg", "TIC", "b.cfg"}, {".", "TIC", "a.cfg"},
        {"NOPE"}, {"PURGE"}, {".", "LOOK", "PURGE"}, {".", "UPLOAD", "LEV"},
    };
    for (Arguments arguments : cases) {
        arguments.insert(arguments.end(), {"COPYFBBS", "NOPE"});
        Scratch scratch;
        const RunResult result = scratch.run(arguments);
        EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.out, bannerBytes() + crlf({" * Invalid COPYFBBS (NOPE\\)"}))
            << ::testing::PrintToString(arguments);
    }
}

TEST(CommandLine, ValuesAreUsedUpAndLaterCommandsWin) {
    const std::pair<Arguments, std::string> cases[] = {
        {{".", "COPYFBBS", "LEV"}, " * Invalid COPYFBBS (LEV\\)"},
        {{".", "COPYFBBS", "-Q"}, " * Invalid COPYFBBS (-Q\\)"},
        {{".", "COPYFBBS", "A", "COPYFBBS", "b"}, " * Invalid COPYFBBS (b\\)"},
        {{".", "CREATEFBBS", "Made"}, " * Invalid CREATEFBBS (Made\\)"},
        {{".", "LOOK", "x\\purge"}, "Invalid LOOK (X\\PURGE)"},
        {{".", "LOOK", "a\\BCDEFGHIJKLMNOP"}, "Invalid LOOK (A\\BCDEFGHIJK)"},  // 12 characters
        {{".", "LOOK", "A\\B", "LOOK", "c\\d"}, "Invalid LOOK (C\\D)"},
    };
    for (const auto& [arguments, message] : cases) {
        Scratch scratch;
        const RunResult result = scratch.run(arguments);
        EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.out, bannerBytes() + crlf({message})) << ::testing::PrintToString(arguments);
    }
}

// "/?" and "/h" begin like host paths, which reach the program in DOS
// form; they ask for help all the same.
TEST(CommandLine, HelpWordsAsTheOnlyArgumentShowTheUsageAndTouchNothing) {
    for (const char* word : {"--help", "-h", "-H", "-?", "/?", "/h", "/H", "-help", "-HELP"}) {
        Scratch scratch;
        scratch.write("c/BBS/SysFile.Dat", "not read");
        const RunResult help = scratch.run({word});
        EXPECT_EQ(help.exitCode, 0) << word;
        EXPECT_EQ(help.out, bannerBytes() + usageBytes()) << word;
        EXPECT_EQ(help.err, "") << word;
        EXPECT_EQ(scratch.list("c/BBS"), std::vector<std::string>{"SysFile.Dat"}) << word;
        EXPECT_EQ(scratch.read("c/BBS/SysFile.Dat"), "not read") << word;
    }
}

TEST(CommandLine, HelpAndVersionAsTheOnlyArgument) {
    Scratch scratch;
    const RunResult help = scratch.run({"--help"}, {.unsetEnv = {"MERROW"}});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, bannerBytes() + usageBytes());
    EXPECT_EQ(help.err, "");
    const RunResult version = scratch.run({"--version"}, {.unsetEnv = {"MERROW"}});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, bannerBytes());
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(scratch.list("c/BBS").empty());
}

struct PathCase {
    std::string workDir;
    std::string argument;
    std::string scanPath;  // empty: no scan
};

// The normalised [Path] shows in the heading of the scan.
TEST(CommandLine, PathArgumentIsNormalised) {
    const PathCase cases[] = {
        {"c/WORK", ".", "C:\\WORK"},
        {"c/WORK", "..", "C:"},
        {"c/WORK/SUB", "..", "C:\\WORK"},
        {"c", "..", ""},  // the parent of a root cannot be entered
        {"c/WORK", "\\WORK", "C:\\WORK"},
        {"c/WORK", "\\", "C:"},
        {"c/WORK", "sub", "C:\\WORK\\SUB"},
        {"c/WORK", "SUB\\", "C:\\WORK\\SUB"},
        {"c/WORK", "X", "X"},
        {"c/WORK", "d:\\cdrom\\", "D:\\CDROM"},
        {"c/WORK", "D:\\", "D:"},
        {"c/WORK", "D:", "D:"},
        {"c/WORK", "D:CDROM", "D:CDROM"},
        {"c/WORK", "NOPE", ""},
        {"c/WORK", "D:\\NOPE", ""},
        {"c/WORK", "PURGE", ""},
        {"c", ".", "C:"},
        {"c", "work", "C:\\WORK"},
    };
    for (const PathCase& c : cases) {
        Scratch scratch;
        scratch.makeDirs("c/WORK/SUB");
        scratch.makeDirs("c/WORK/X");
        scratch.addDrive('D', "d");
        scratch.makeDirs("d/CDROM");
        const RunResult result = scratch.run({c.argument}, {.workDir = c.workDir});
        const std::string expected = c.scanPath.empty() ? "" : emptyScanOf(c.scanPath);
        EXPECT_EQ(result.exitCode, 0) << c.argument << " from " << c.workDir;
        EXPECT_EQ(result.out, bannerBytes() + expected) << c.argument << " from " << c.workDir;
        EXPECT_EQ(result.err, "") << c.argument << " from " << c.workDir;
    }
}

TEST(CommandLine, SettingsReachNewAreas) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/GAMES/FILES.BBS", "DOOM.ZIP  Doom\r\n");
    const RunResult result = scratch.run(
        {"D:", "LEV", "normal", "LEVDOWN", "32", "LEVUP", "$30", "GROUP", "7", "FLAG", "fgC", "-Q"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const NewAreaSettings area = newAreaSettings(scratch);
    EXPECT_EQ(area.accessLevel, 64u);
    EXPECT_EQ(area.downloadLevel, 32u);
    EXPECT_EQ(area.uploadLevel, 48u);
    EXPECT_EQ(area.group, 7u);
    EXPECT_EQ(area.attributes, 0x81u);
    EXPECT_EQ(area.cdromFlag, 1u);
    EXPECT_EQ(area.uploadPathField, std::string(40, '\0'));
}

}  // namespace
}  // namespace tarvex::testing
