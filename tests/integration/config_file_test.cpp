/*
 * Runs the program on scratch trees with different tarvex.cfg files and checks which settings take
 * effect. They show in two ways. ScanTree lets a scan create one area and reads the settings back
 * from its record. The tests on a plain Scratch mostly name an UPLOAD directory that does not
 * exist, because the error message quotes the value the program ended up with. The configuration
 * has to be in place before the run starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/new_area_fields.h"
#include "support/scratch.h"

namespace tarvex::testing {
namespace {

constexpr const char* configFile = "c/TARVEX/tarvex.cfg";

// A scratch tree with one directory that becomes a new area when D: is
// scanned.
struct ScanTree : Scratch {
    ScanTree() {
        addDrive('D', "d");
        write("d/GAMES/FILES.BBS", "DOOM.ZIP  Doom\r\n");
    }
    // The commands go after "D:" and "-Q", so they act as the command line's own settings. A
    // failed run is recorded by EXPECT and does not end the test, so the area is still read
    // afterwards.
    NewAreaSettings newAreaAfter(const std::vector<std::string>& commands) {
        std::vector<std::string> arguments = {"D:", "-Q"};
        arguments.insert(arguments.end(), commands.begin(), commands.end());
        const RunResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        return newAreaSettings(*this);
    }
};

TEST(ConfigFile, WithoutItTheBuiltInDefaultsStand) {
    ScanTree tree;
    const NewAreaSettings area = tree.newAreaAfter({});
    EXPECT_EQ(area.accessLevel, 176u);
    EXPECT_EQ(area.downloadLevel, 176u);
    EXPECT_EQ(area.uploadLevel, 176u);
    EXPECT_EQ(area.attributes, 0u);
    EXPECT_EQ(area.cdromFlag, 0u);
    EXPECT_EQ(area.uploadPathField, std::string(40, '\0'));
}

TEST(ConfigFile, AccessLevelLines) {
    // 176 is the built-in default, so a case that expects 176 shows that its line had no effect.
    const std::pair<std::string, unsigned> cases[] = {
        {"lev normal\r\n", 64},
        {"LEV  64\r\n", 64},          // further blanks before the value
        {"LEV\t64\r\n", 176},         // a tab belongs to the keyword
        {"LEV\r\n", 176},
        {"LEV 64\r\nLEV 17\r\n", 64},  // an invalid value leaves the last valid one
        {"; levels\r\n\r\nGROUP 5\r\nLEV 32\r\n", 32},
        {"LEV 64\r\nLEV twit", 16},   // the last line without its line end
    };
    for (const auto& [text, level] : cases) {
        ScanTree tree;
        tree.write(configFile, text);
        EXPECT_EQ(tree.newAreaAfter({}).accessLevel, level) << text;
    }
}

// In the file LEVUP sets the download level and LEVDOWN the upload level; on the command line
// LEVDOWN sets the download level.
TEST(ConfigFile, LevUpAndLevDownAreTheReverseOfTheCommandLine) {
    ScanTree tree;
    tree.write(configFile, "LEVUP 32\r\nLEVDOWN 48\r\n");
    const NewAreaSettings area = tree.newAreaAfter({});
    EXPECT_EQ(area.downloadLevel, 32u);
    EXPECT_EQ(area.uploadLevel, 48u);
}

TEST(ConfigFile, TheCommandLineOverridesIt) {
    ScanTree tree;
    tree.write(configFile, "LEV 64\r\nLEVUP 32\r\nLEVDOWN 48\r\n");
    // The command line's LEVDOWN 96 replaces the 32 that the file gave through LEVUP, since both
    // set the download level. Nothing replaces the file's LEVDOWN, so the upload level stays 48.
    const NewAreaSettings area = tree.newAreaAfter({"LEV", "80", "LEVDOWN", "96"});
    EXPECT_EQ(area.accessLevel, 80u);
    EXPECT_EQ(area.downloadLevel, 96u);
    EXPECT_EQ(area.uploadLevel, 48u);
}

TEST(ConfigFile, FlagLettersAddUpWithTheCommandLine) {
    ScanTree tree;
    tree.write(configFile, "FLAG F\r\nflag k-z\r\n");
    const NewAreaSettings area = tree.newAreaAfter({"FLAG", "G"});
    // 0x85 has three bits set, from both FLAG lines and the command line together; a later FLAG
    // does not clear an earlier one.
    EXPECT_EQ(area.attributes, 0x85u);
    EXPECT_EQ(area.cdromFlag, 0u);
}

TEST(ConfigFile, UploadReachesNewAreasWithItsBackslash) {
    ScanTree tree;
    tree.makeDirs("c/UP");
    tree.write(configFile, "UPLOAD c:\\up\r\n");
    const NewAreaSettings area = tree.newAreaAfter({});
    // The value is 6 characters with the added backslash, and 34 zero bytes fill the 40-byte
    // field. The letters stay as typed although the directory is UP.
    EXPECT_EQ(area.uploadPathField, "c:\\up\\" + std::string(34, '\0'));
}

TEST(ConfigFile, UploadIsCheckedLikeTheCommandLineOne) {
    Scratch scratch;
    scratch.write(configFile, "UPLOAD C:\\Nope\r\n");
    const RunResult result = scratch.run({"."});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, bannerBytes() + crlf({" * Invalid UPLOAD (C:\\Nope\\)"}));
    EXPECT_TRUE(scratch.list("c/BBS").empty());

    // the command line's UPLOAD replaces it
    const RunResult overridden = scratch.run({".", "UPLOAD", "Other"});
    EXPECT_EQ(overridden.out, bannerBytes() + crlf({" * Invalid UPLOAD (Other\\)"}));
}

TEST(ConfigFile, ALongLineIsTakenAsItsFirst255Characters) {
    Scratch scratch;
    // "UPLOAD " takes 7 of the 255 characters, which leaves 248 for the value: every A and no B.
    // The closing backslash is added after the cut.
    scratch.write(configFile, "UPLOAD " + std::string(248, 'A') + std::string(20, 'B') + "\r\n");
    const RunResult result = scratch.run({"."});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, bannerBytes() + crlf({" * Invalid UPLOAD (" + std::string(248, 'A') + "\\)"}));
}

TEST(ConfigFile, IsReadFromTheProgramDirectoryOnly) {
    Scratch scratch;
    // Neither directory exists, so the path in the message tells which of the two files was read.
    scratch.write("c/WORK/tarvex.cfg", "UPLOAD C:\\Nope\r\n");
    scratch.write(configFile, "UPLOAD C:\\Mine\r\n");
    const RunResult result = scratch.run({"."});
    EXPECT_EQ(result.out, bannerBytes() + crlf({" * Invalid UPLOAD (C:\\Mine\\)"}));
}

TEST(ConfigFile, KeywordsOfTheCommandLineOnlyAreIgnored) {
    Scratch scratch;
    scratch.write(configFile, "COPYFBBS C:\\Nope\r\nLOOK A\\B\r\nCREATEFBBS C:\\Nope\r\nPURGE\r\n");
    const RunResult result = scratch.run({"."});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + crlf({" * Creating new areas from C:\\WORK",
                                                " * Total of 0 new Areas."}));
}

}  // namespace
}  // namespace tarvex::testing
