// The start of a run: the banner, the usage screen, the tests of MERROW,
// the console in UTF-8 or in plain bytes, and the failure stop of a console
// that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/listing.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"

namespace tarvex::testing {
namespace {

// Every file and directory under the scratch root with its bytes.
std::map<std::string, std::string> snapshot(const Scratch& scratch) {
    // The map sorts by path, so two snapshots compare equal whatever order the directory walk
    // takes. Directories get an entry too, so a run that made or removed an empty one is noticed.
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.root())) {
        const std::string relative = std::filesystem::relative(entry.path(), scratch.root()).string();
        entries[relative] = entry.is_directory() ? "<directory>" : scratch.read(relative);
    }
    return entries;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with a valid one-area database and its configuration file, so a run
        // that should stop early has something it could damage.
        const std::string record = areaRecord({.name = "Alpha", .number = 1, .downloadPath = "C:\\FILES\\"});
        scratch.write("c/BBS/SYSFILE.DAT", areaFile({record}));
        scratch.write("c/BBS/SYSFILE.IDX", indexFile({record}));
        scratch.write("c/TARVEX/tarvex.cfg", "LEV 32\r\n");
        scratch.makeDirs("c/FILES");
    }

    Scratch scratch;
};

TEST_F(Startup, NoArgumentsShowsBannerAndUsage) {
    const auto before = snapshot(scratch);
    // MERROW is unset as well, and the usage screen still appears: a run without arguments ends
    // before MERROW is looked at.
    const RunResult result = scratch.run({}, {.unsetEnv = {"MERROW"}});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, bannerBytes() + usageBytes());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(snapshot(scratch), before);
}

TEST_F(Startup, MerrowUnsetOrEmptyIsUndefined) {
    const auto before = snapshot(scratch);
    // An empty value gets the same message as no variable at all, not the "invalid" one.
    for (const RunOptions& options : {RunOptions{.unsetEnv = {"MERROW"}},
                                      RunOptions{.extraEnv = {{"MERROW", ""}}}}) {
        // The arguments hold an unknown command, yet the output is about MERROW alone, so that
        // test comes first.
        const RunResult result = scratch.run({"D:\\", "BADCOMMAND"}, options);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, bannerBytes() + crlf({" * undefined env var MERROW"}));
        EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(snapshot(scratch), before);
}

TEST_F(Startup, MerrowThatCannotBeEnteredIsInvalid) {
    scratch.write("c/PLAIN", "a file, no directory");
    const auto before = snapshot(scratch);
    // The values are a missing directory, an existing plain file, a drive that was not set up, a
    // missing host path and a step above the root of C. They share one message and one exit code.
    for (const std::string& merrow : {std::string("C:\\NOBBS"), std::string("C:\\PLAIN\\"), std::string("Q:\\BBS"),
                                     scratch.host("c/NOBBS"), std::string("C:\\..")}) {
        const RunResult result = scratch.run({"D:\\", "BADCOMMAND"}, {.extraEnv = {{"MERROW", merrow}}});
        EXPECT_EQ(result.exitCode, 1) << merrow;
        EXPECT_EQ(result.out, bannerBytes() + crlf({" * invalid env var MERROW"})) << merrow;
        EXPECT_EQ(result.err, "") << merrow;
    }
    EXPECT_EQ(snapshot(scratch), before);
}

TEST_F(Startup, MerrowAsDosPathOrHostPathNamesTheSystemDirectory) {
    scratch.addDrive('D', "d");
    // The directory has mixed case on the host, and D:\SYS must still find it, as a DOS path
    // ignores case.
    scratch.makeDirs("d/Sys");
    const std::string record = scratch.read("c/BBS/SYSFILE.DAT");
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\BBS", "c/BBS"},          {"c:\\bbs\\", "c/BBS"},       {scratch.host("c/BBS"), "c/BBS"},
        {scratch.host("d/Sys/"), "d/Sys"}, {"D:\\SYS", "d/Sys"},
    };
    for (const auto& [merrow, systemDir] : cases) {
        // The database is written into the directory under test, because D:\SYS starts without one
        // and the earlier cases have already run a rebuild on theirs.
        scratch.write(systemDir + "/SYSFILE.DAT", record);
        scratch.write(systemDir + "/SYSFILE.IDX", indexFile({record}));
        const RunResult result = scratch.run({"-", "-Q"}, {.extraEnv = {{"MERROW", merrow}}});
        EXPECT_EQ(result.exitCode, 0) << merrow;
        EXPECT_EQ(result.err, "") << merrow;
        // The rebuild pass backed the database up in that directory.
        EXPECT_EQ(scratch.read(systemDir + "/SYSFILE._DA"), record) << merrow;
        // Several cases lead to the same directory. A back-up left from one of them would let the
        // next pass even if its run had worked somewhere else.
        scratch.remove(systemDir + "/SYSFILE._DA");
        scratch.remove(systemDir + "/SYSFILE._ID");
    }
}

// The location differs from build to build; the rest is byte for byte.
std::string withLocationMasked(const std::string& text) {
    // $1 puts back the text before the location, including the three-digit code, so a wrong error
    // number still fails the comparison.
    return std::regex_replace(text, std::regex("^(Runtime error [0-9]{3} at )[0-9A-F]{8}\\."), "$1XXXXXXXX.");
}

TEST_F(Startup, AConsoleThatCannotBeWrittenStopsWith101) {
    SKIP_ON_WINDOWS("standard output to /dev/full");
    const auto before = snapshot(scratch);
    // /dev/full refuses every write with "No space left on device". One run would print the usage
    // screen and the other would rebuild. As the snapshot must not change, the second has to stop
    // before it makes its back-ups.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-"}}) {
        const RunResult result = scratch.run(arguments, {.stdoutPath = "/dev/full"});
        EXPECT_EQ(result.exitCode, 101);
        EXPECT_EQ(withLocationMasked(result.err),
                  "Runtime error 101 at XXXXXXXX.\r\n"
                  "tarvex could not write to standard output: No space left on device; "
                  "free some space on that disk\r\n");
    }
    EXPECT_EQ(snapshot(scratch), before);
}

TEST_F(Startup, AWorkingDirectoryThatNoDriveCoversStopsWith3) {
    SKIP_ON_WINDOWS("every Windows directory is on a drive");
    // The directory lies under the scratch root but outside the one that serves as drive C. The
    // run stops before its banner, so standard output stays empty.
    scratch.makeDirs("outside");
    const RunResult result = scratch.run({"-"}, {.workDir = "outside"});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(withLocationMasked(result.err),
              "Runtime error 003 at XXXXXXXX.\r\n"
              "tarvex could not find a drive for the working directory (host path " +
                  scratch.host("outside") +
                  "): no drive covers it (set TARVEX_DRIVE_<letter> to a directory that holds it)\r\n");
}

// Code-page-437 bytes of the listing as a UTF-8 terminal shows them.
std::string asUtf8(const std::string& bytes) {
    const std::map<unsigned char, std::string> characters = {
        {0xC0, "\xE2\x94\x94"}, {0xC3, "\xE2\x94\x9C"}, {0xC4, "\xE2\x94\x80"}, {0x81, "\xC3\xBC"},
        {0xE1, "\xC3\x9F"}};
    // Bytes without an entry pass through unchanged. The table holds just the characters these
    // listings use, so a name with another byte above 0x7F needs an entry of its own here.
    std::string text;
    for (const char byte : bytes) {
        const auto found = characters.find(static_cast<unsigned char>(byte));
        text += found != characters.end() ? found->second : std::string(1, byte);
    }
    return text;
}

TEST_F(Startup, TheConsoleWritesUtf8OnlyWhenTheLocaleNamesIt) {
    SKIP_ON_WINDOWS("the locale variables are POSIX; the Windows program writes code page 437 as it is");
    // The literal with \xE1 is split before its "e" because e is a hexadecimal digit: written in
    // one piece, the escape would run on to \xE1e. After \x81 no split is needed, as l is not one.
    const std::vector<std::string> records = {
        areaRecord({.name = "M\x81ll", .number = 1, .downloadPath = "C:\\FILES\\"}),
        areaRecord({.name = "Stra\xE1" "e", .number = 2, .downloadPath = "C:\\FILES\\"})};
    const std::string listed = listing({{1, "M\x81ll", true, "Ok"}, {2, "Stra\xE1" "e", true, "Ok"}});
    ASSERT_NE(listed.find('\xC0'), std::string::npos);

    // LC_ALL outweighs LANG, so the first case stays in plain bytes although LANG names UTF-8. An
    // empty LC_ALL counts as unset and lets LC_CTYPE decide, and the spelling "utf8" is accepted
    // too.
    const std::pair<std::map<std::string, std::string>, bool> cases[] = {
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, false},
        {{{"LC_ALL", "C.UTF-8"}}, true},
        {{{"LC_ALL", ""}, {"LC_CTYPE", "en_US.utf8"}}, true},
    };
    for (const auto& [locale, inUtf8] : cases) {
        scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));
        scratch.write("c/BBS/SYSFILE.IDX", indexFile(records));
        const RunResult result = scratch.run({"-"}, {.extraEnv = locale});
        EXPECT_EQ(result.exitCode, 0);
        // The listing is searched for, not compared as the whole output, since the rebuild's other
        // lines stand around it.
        const std::size_t at = result.out.find(inUtf8 ? asUtf8(listed) : listed);
        EXPECT_NE(at, std::string::npos) << result.out;
        if (inUtf8) {
            // The text before the listing must hold no byte that the conversion would still
            // change, so the whole console is in UTF-8 and not the listing alone.
            EXPECT_EQ(result.out, asUtf8(result.out.substr(0, at)) + result.out.substr(at));
        }
    }
}

}  // namespace
}  // namespace tarvex::testing
