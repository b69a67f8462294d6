/*
 * Runs the program with its TIC command and checks that the AREA lines of a configuration file
 * become new areas, in the console output and in the database byte for byte. The first two tests
 * share one configuration file, and the expected listing, records and too-long message are all
 * derived from it by hand, so a changed line there means changing those with it. The last two
 * tests combine TIC with a directory scan, once with a small file of their own and once with a
 * file that does not exist.
 */
#include <gtest/gtest.h>

#include "support/creation_output.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

// This area is in the database before the run. The configuration names its path in lower case, and
// that line must not make a second area.
std::string knownArea() { return areaRecord({.name = "Known", .number = 1, .downloadPath = "D:\\KNOWN\\"}); }

// A path that with its backslash has 39 characters, and one of 40.
const std::string path39 = "D:\\TIC\\ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
// One character more than the longest accepted path: 39 with the backslash still gets an area, 40
// is skipped with a message.
const std::string path40 = path39 + "5";

void writeTicConfig(Scratch& scratch) {
    scratch.write("c/BBS/SysFile.Dat", knownArea());
    // Five new areas come from these lines. The comment, "AREAS" and the line with a leading blank
    // are ignored. A bare "AREA" gives the path "\", and the second one repeats it. "\FILES\UTIL"
    // has no drive and so differs from D:\FILES\UTIL, while the AGAIN line is a repeat of the
    // first.
    scratch.write("c/WORK/Tic.Cfg",
                  "; areas of the TIC processor\r\n"
                  "Area d:\\files\\util util_tag Utility programs\r\n"
                  "AREAS D:\\AREAS TAG\r\n"
                  " AREA D:\\BLANK TAG\r\n"
                  "AREA\r\n"
                  "AREA    \r\n"
                  "AREA D:\\NOTAG\r\n"
                  "AREA \\FILES\\UTIL   tag2\r\n"
                  "AREA D:\\FILES\\UTIL\\ AGAIN\r\n"
                  "area d:\\known\\ KNOWNTAG\r\n"
                  "AREA " + path40 + " LONG\r\n"
                  "AREA " + path39 + " FITS\r\n"
                  "AREA " + path40 + " LONG\r\n");
}

// A name is the path without its first three characters, title-cased, with backslashes as blanks;
// the closing one leaves the blank at the end. "\FILES\UTIL\" has no drive, so it loses "\FI" and
// becomes "Les Util ". Numbers go on from the known area's 1.
const std::string ticListing = newAreaListing({{2, "Files Util "},
                                               {3, ""},
                                               {4, "Notag "},
                                               {5, "Les Util "},
                                               {6, "Tic Abcdefghijklmnopqrstuvwxyz01234 "}});

// Paths and tags are stored in upper case, and a line without a tag leaves the tag empty. The
// words after the tag, "Utility programs", are not stored.
std::vector<std::string> ticRecords() {
    return {
        knownArea(),
        areaRecord({.name = "Files Util ", .number = 2, .downloadPath = "D:\\FILES\\UTIL\\", .ticTag = "UTIL_TAG"}),
        areaRecord({.name = "", .number = 3, .downloadPath = "\\"}),
        areaRecord({.name = "Notag ", .number = 4, .downloadPath = "D:\\NOTAG\\"}),
        areaRecord({.name = "Les Util ", .number = 5, .downloadPath = "\\FILES\\UTIL\\", .ticTag = "TAG2"}),
        areaRecord({.name = "Tic Abcdefghijklmnopqrstuvwxyz01234 ",
                    .number = 6,
                    .downloadPath = path39 + "\\",
                    .ticTag = "FITS"}),
    };
}

// The configuration holds this path twice but the message is expected once. It follows the
// listing, although the first such line stands before the last area's line.
const std::string tooLongMessage = " * Too long AREA path skipped (" + path40 + "\\)\r\n";

TEST(TicImport, MakesOneAreaPerNewAreaLine) {
    Scratch scratch;
    writeTicConfig(scratch);
    const RunResult result = scratch.run({"TIC", "Tic.Cfg"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + rebuildOutput({{1, "Known"}}) + " * Creating new areas from Tic.Cfg\r\n" +
                              ticListing + tooLongMessage);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile(ticRecords()));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.IDX"), indexFile(ticRecords()));
}

TEST(TicImport, QuietModeWritesHeadingAndAnEmptyLine) {
    Scratch scratch;
    writeTicConfig(scratch);
    // The command is in lower case here and must work the same.
    const RunResult result = scratch.run({"tic", "Tic.Cfg", "-Q"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating back-up files...\r\n * Total of 1 Areas.\r\n" +
                              " * Creating new areas from Tic.Cfg\r\n\r\n" + tooLongMessage);
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile(ticRecords()));
}

TEST(TicImport, ScanTotalCountsTheTicAreasAndTheLabelIsNotInTheirNames) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.setLabel('D', "MYDISK");
    scratch.makeDirs("d/EMPTY");
    // Neither directory is created on the drive: a TIC area is made from its line alone.
    scratch.write("c/WORK/Tic.Cfg", "AREA D:\\ONE\r\nAREA D:\\TWO\r\n");
    const RunResult result = scratch.run({"D:\\", "TIC", "Tic.Cfg", "LABEL"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The scan made no area: its closing line end gives an empty line.
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from Tic.Cfg\r\n" +
                              newAreaListing({{1, "One "}, {2, "Two "}}) + " * Creating new areas from D:\r\n\r\n" +
                              " * Total of 2 new Areas.\r\n");
}

TEST(TicImport, MissingTicFileLeavesTheScanAlone) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/CD/FILES.BBS", "");
    // A missing TIC file prints no heading and does not fail the run. The scan's area is "Cd",
    // without the closing blank that TIC names have.
    const RunResult result = scratch.run({"D:\\CD", "TIC", "missing.cfg"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\\CD\r\n" + newAreaListing({{1, "Cd"}}) +
                              " * Total of 1 new Areas.\r\n");
}

}  // namespace
}  // namespace tarvex::testing
