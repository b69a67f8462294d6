/*
 * Runs the program with one command line after another in scratch directory trees and compares its
 * exit code, standard output and standard error with exact bytes. The tests follow the order in
 * which a command line is judged: the words themselves first, then the option checks, then the
 * scan of the path. A refused word or option ends in exit code 1, while a path that cannot be
 * scanned still ends in 0 with a line on standard error. Tables of rows drive most tests, and each
 * row gets a Scratch of its own, so nothing a run leaves behind can affect the next row.
 */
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

// A [Path] of "/?": Windows refuses the name itself (the reason is Wine's,
// under which the Windows tests run).
#ifdef _WIN32
const std::string noSuchHelpDir = " * No scan, the directory cannot be tested: Invalid name (C:\\WORK\\";
#else
const std::string noSuchHelpDir = " * No scan, no such directory (C:\\WORK\\";
#endif

// Each mistaken command line gets the usage screen on standard output, as
// ever, and one line on standard error that names the word and why.
TEST(CommandLine, BadCommandsShowTheUsageScreenAndNameTheWord) {
    // These four prefixes stop just after an opening bracket or, for the level list, run up to it,
    // so each row adds only the offending word and its closing bracket. The rows leave out the
    // final line end too, which the comparison adds; rows that expect two lines carry the line end
    // between them.
    const std::string level = "16 to 192 in steps of 16, or a level name (";
    // The range is checked at its edges: 256 and -1 are refused here, 0 and 255 pass in the next
    // test.
    const std::string group = " * Not a GROUP number: a whole number from 0 to 255 (";
    // The letter named before this text is the first one that is not known, and the bracket after
    // it repeats the whole value: F-Z is reported for its hyphen, not for the Z.
    const std::string letters = "; the letters are F G S D N K P C (";
    // The line about the [Path] comes before the one about the bad command, and the path is shown
    // in capitals under the work directory, so --help followed by BOGUS gives C:\WORK\--HELP.
    const std::string noHelpDir = " * No scan, no such directory (C:\\WORK\\";
    const struct {
        Arguments arguments;
        std::string err;
    } cases[] = {
        {{"TIC"}, " * TIC needs the TIC file after it"},
        {{"tic"}, " * TIC needs the TIC file after it"},
        {{".", "LEV"}, " * LEV needs a value after it, and it came last"},
        {{".", "LEV", "0"}, " * Not a level for LEV: " + level + "0)"},
        {{".", "LEV", "17"}, " * Not a level for LEV: " + level + "17)"},
        {{".", "LEV", "208"}, " * Not a level for LEV: " + level + "208)"},
        {{".", "LEVDOWN", "SYSOPS"}, " * Not a level for LEVDOWN: " + level + "SYSOPS)"},
        {{".", "LEVUP", "$D0"}, " * Not a level for LEVUP: " + level + "$D0)"},
        {{".", "GROUP", "256"}, group + "256)"},
        {{".", "GROUP", "300"}, group + "300)"},
        {{".", "GROUP", "-1"}, group + "-1)"},
        {{".", "GROUP", "x"}, group + "x)"},
        {{".", "FLAG", "FX"}, " * Not a FLAG letter: X" + letters + "FX)"},
        {{".", "FLAG", "F-Z"}, " * Not a FLAG letter: -" + letters + "F-Z)"},
        {{".", "BOGUS"}, " * Not a command (BOGUS)"},
        {{".", "PRUGE"}, " * Not a command; PURGE perhaps (PRUGE)"},
        {{".", "lable"}, " * Not a command; LABEL perhaps (lable)"},
        {{".", "DUPE"}, " * Not a command; DUPES perhaps (DUPE)"},
        {{".", "F2"}, " * Not a command; the numbering is F0, F1, F00 or F01 (F2)"},
        {{".", "f10"}, " * Not a command; the numbering is F0, F1, F00 or F01 (f10)"},
        {{".", "D:GAMESARCADE"},
         " * Not a command, and paths come first; the shell may have taken the backslashes; quote the path "
         "(D:GAMESARCADE)"},
        {{".", "-Q", "PURGE", "LOOK"}, " * LOOK needs a value after it, and it came last"},
        {{"TIC", "a.cfg", "TIC"}, " * TIC needs a value after it, and it came last"},
        {{"TIC", "a.cfg", "a.cfg"}, " * Not a command (a.cfg)"},
        {{".", "SORT:X"}, " * Not a command; SORT:N perhaps (SORT:X)"},
        // a bad command is seen before the option checks
        {{".", "COPYFBBS", "C:\\NOPE", "F2"}, " * Not a command; the numbering is F0, F1, F00 or F01 (F2)"},
        // a lone --help or --version with anything after it is no help:
        // the word is a [Path] that is not there
        {{"--help", "BOGUS"}, noHelpDir + "--HELP)\r\n * Not a command (BOGUS)"},
        {{"--version", "LEV"}, noHelpDir + "--VERSION)\r\n * LEV needs a value after it, and it came last"},
        {{"-h", "BOGUS"}, noHelpDir + "-H)\r\n * Not a command (BOGUS)"},
        {{"/?", "BOGUS"}, noSuchHelpDir + "/?)\r\n * Not a command (BOGUS)"},
    };
    for (const auto& c : cases) {
        Scratch scratch;
        const RunResult result = scratch.run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(result.out, bannerBytes() + usageBytes()) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(result.err, c.err + "\r\n") << ::testing::PrintToString(c.arguments);
        // A bad word has to stop the run before it creates a database, so the directory stays
        // empty.
        EXPECT_TRUE(scratch.list("c/BBS").empty()) << ::testing::PrintToString(c.arguments);
    }
}

// A command line that passes is followed by a COPYFBBS that fails, so that
// the run shows it got as far as the option checks.
TEST(CommandLine, GoodCommandsReachTheOptionChecks) {
    // Several rows prove that a word is taken as a value or a path and not as a command. In UPLOAD
    // LEV, a LEV read as a command would take the COPYFBBS added below as its level, and the run
    // would show the usage screen. PURGE in first place is the [Path]. SYS passes as a level
    // beside sysop, while SYSOPS is refused above.
    const std::vector<Arguments> cases = {
        {"."}, {".", "lev", "sysop"}, {".", "LEV", "SYS"}, {".", "LEV", "176"},
        {".", "LEVDOWN", "$30", "LEVUP", "twit"}, {".", "GROUP", "0"}, {".", "GROUP", "255"},
        {".", "FLAG", "fgsdnkpc"}, {".", "SORT:N", "sort:d"}, {".", "F0", "F1", "F00", "F01"},
        {".", "-q", "PURGE", "RENUMBER", "HIDE", "DUPES", "LABEL"},
        {"tic", "a.cfg"}, {"TIC", "a.cfg", "TIC", "b.cfg"}, {".", "TIC", "a.cfg"},
        {"NOPE"}, {"PURGE"}, {".", "LOOK", "PURGE"}, {".", "UPLOAD", "LEV"},
    };
    // Taken by copy because the failing option is added to the end of each row, and the table is
    // const.
    for (Arguments arguments : cases) {
        arguments.insert(arguments.end(), {"COPYFBBS", "NOPE"});
        Scratch scratch;
        const RunResult result = scratch.run(arguments);
        EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.out, bannerBytes() + crlf({" * Invalid COPYFBBS (NOPE\\)"}))
            << ::testing::PrintToString(arguments);
    }
}

// COPYFBBS and CREATEFBBS show their value with the case kept and a backslash added. LOOK turns
// its value into capitals and cuts it to 12 characters: A, the backslash and B to K make 12, so L
// to P are dropped. When an option is repeated, the message names the last value, which shows that
// the first was replaced and not checked.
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
        // These eight bytes are no database, as a record takes 640. A run that opened, backed up
        // or rewrote the file would show in the directory listing or in the contents compared
        // below.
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
    // MERROW is taken out of the environment for both runs, so neither word may depend on it being
    // set.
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

// The text in err has no line end. When scanPath and err are both empty, the run must neither scan
// nor say anything about it, as with a path of "-".
struct PathCase {
    std::string workDir;
    std::string argument;
    std::string scanPath;  // empty: no scan
    std::string err = "";  // what standard error says of a path that is not scanned
};

#ifdef _WIN32
const std::string whatToDoForDriveQ = "map it (subst, net use) or connect its disk";
#else
const std::string whatToDoForDriveQ = "set TARVEX_DRIVE_Q to its host directory";
#endif

// The normalised [Path] shows in the heading of the scan.
TEST(CommandLine, PathArgumentIsNormalised) {
    const PathCase cases[] = {
        {"c/WORK", ".", "C:\\WORK"},
        {"c/WORK", "..", "C:"},
        {"c/WORK/SUB", "..", "C:\\WORK"},
        // the parent of a root cannot be entered
        {"c", "..", "", " * No scan, the start directory is a drive's root and has no parent (..)"},
        {"c/WORK", "\\WORK", "C:\\WORK"},
        {"c/WORK", "\\", "C:"},
        {"c/WORK", "sub", "C:\\WORK\\SUB"},
        {"c/WORK", "SUB\\", "C:\\WORK\\SUB"},
        {"c/WORK", "X", "X"},
        {"c/WORK", "d:\\cdrom\\", "D:\\CDROM"},
        {"c/WORK", "D:\\", "D:"},
        {"c/WORK", "D:", "D:"},
        {"c/WORK", "D:CDROM", "D:CDROM"},
        {"c/WORK", "NOPE", "", " * No scan, no such directory (C:\\WORK\\NOPE)"},
        {"c/WORK", "D:\\NOPE", "", " * No scan, no such directory (D:\\NOPE)"},
        {"c/WORK", "PURGE", "", " * No scan, no such directory (C:\\WORK\\PURGE)"},
        // D:\CDROM\NOPE typed without quotes
        {"c/WORK", "D:CDROMNOPE", "",
         " * No scan, no such directory; the shell may have taken the backslashes; quote the path (D:CDROMNOPE)"},
        {"c/WORK", "Q:\\CDROM", "", " * No scan, drive Q: is not there; " + whatToDoForDriveQ + " (Q:\\CDROM)"},
        {"c/WORK", "-", ""},  // no directory on purpose: no word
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
        // Every row starts without a database, so the notice about the new one follows even when
        // no scan takes place, and after the word on the path.
        EXPECT_EQ(result.err, (c.err.empty() ? "" : c.err + "\r\n") + newDatabaseNotice())
            << c.argument << " from " << c.workDir;
    }
}

// The values come in three spellings: the name normal is stored as 64, the decimal 32 as itself,
// and the hexadecimal $30 as 3 * 16 = 48. The lower-case letters in fgC count like capitals. The
// listed file in GAMES gives the scan an area to create, and without an UPLOAD command its upload
// path field is 40 zero bytes.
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
