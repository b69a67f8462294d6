// tarvex --list: the areas of a database file, read-only, in three forms.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "support/open_hold.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

// Every field set, texts with code-page-437 letters (0x82 e acute, 0x9B
// cent), quotes, a comma, backslashes and an ESC; and an area with every
// field empty or at its default.
std::vector<std::string> listedRecords() {
    // The name is split before the 5 because a hex escape takes in every hex digit that follows,
    // and \x9B5 would not fit a char. The group 300 does not fit one byte, and -3 shows that
    // numbers are signed. indexedLong and indexedBytes are set although no form prints them, so a
    // lister that let them through would fail.
    return {areaRecord({.name = "Caf\x82 \"Jazz\", \x9B"
                                "5",
                        .number = 7,
                        .uploadPath = "C:\\UP\\",
                        .downloadPath = "D:\\JAZZ\\",
                        .fileListPath = "C:\\LISTS\\FILES.7",
                        .attributes = 0xFF,
                        .group = 300,
                        .accessLevel = 192,
                        .indexedLong = 0x01020304,
                        .downloadLevel = 32,
                        .uploadLevel = 48,
                        .indexedBytes = "not listed",
                        .ticTag = "JAZZ\\1\x1B",
                        .cdromFlag = 1,
                        .fillReserved = true}),
            areaRecord({.name = "Plain", .number = -3, .downloadPath = "C:\\FILES\\"})};
}

// The text form has one line for each area, with the number right-aligned in six columns and "-"
// for an empty text or no flags. Outside a UTF-8 locale the name's bytes come out as they are
// stored, and the ESC is passed on unescaped too.
const std::string textInCp437 =
    "     7  Caf\x82 \"Jazz\", \x9B"
    "5  | download D:\\JAZZ\\ | list C:\\LISTS\\FILES.7 | upload C:\\UP\\ | levels 192/32/48 | group 300 | "
    "flags FNKPSDGC | tag JAZZ\\1\x1B | hidden\r\n"
    "    -3  Plain  | download C:\\FILES\\ | list - | upload - | levels 176/176/176 | group 0 | flags - | tag - | "
    "shown\r\n";

// Differs from the code-page-437 text in the two letters alone: 0x82 becomes C3 A9 and 0x9B
// becomes C2 A2.
const std::string textInUtf8 =
    "     7  Caf\xC3\xA9 \"Jazz\", \xC2\xA2"
    "5  | download D:\\JAZZ\\ | list C:\\LISTS\\FILES.7 | upload C:\\UP\\ | levels 192/32/48 | group 300 | "
    "flags FNKPSDGC | tag JAZZ\\1\x1B | hidden\r\n"
    "    -3  Plain  | download C:\\FILES\\ | list - | upload - | levels 176/176/176 | group 0 | flags - | tag - | "
    "shown\r\n";

// Only a field that needs it is quoted: the name holds a comma and quotes, so it is enclosed and
// its quotes are doubled, while backslashes and the ESC stay as they are. Empty fields are left
// empty, without the "-" of the text form. The attributes appear twice, as letters and as the
// number 255.
const std::string csv =
    "number,name,download_path,file_list,upload_path,access_level,download_level,upload_level,group,flags,"
    "attributes,tag,hidden\r\n"
    "7,\"Caf\xC3\xA9 \"\"Jazz\"\", \xC2\xA2"
    "5\",D:\\JAZZ\\,C:\\LISTS\\FILES.7,C:\\UP\\,192,32,48,300,FNKPSDGC,255,JAZZ\\1\x1B,true\r\n"
    "-3,Plain,C:\\FILES\\,,,176,176,176,0,,0,,false\r\n";

const std::string json =
    "[\r\n"
    R"(  {"number": 7, "name": "Caf)"
    "\xC3\xA9"
    R"( \"Jazz\", )"
    "\xC2\xA2"
    R"(5", "downloadPath": "D:\\JAZZ\\", "fileList": "C:\\LISTS\\FILES.7", "uploadPath": "C:\\UP\\", )"
    R"("accessLevel": 192, "downloadLevel": 32, "uploadLevel": 48, "group": 300, "flags": "FNKPSDGC", )"
    R"("attributes": 255, "tag": "JAZZ\\1\u001b", "hidden": true})"
    "\r\n"
    R"(, {"number": -3, "name": "Plain", "downloadPath": "C:\\FILES\\", "fileList": "", "uploadPath": "", )"
    R"("accessLevel": 176, "downloadLevel": 176, "uploadLevel": 176, "group": 0, "flags": "", "attributes": 0, )"
    R"("tag": "", "hidden": false})"
    "\r\n]\r\n";

void writeListedDatabase(Scratch& scratch) {
    scratch.write("c/BBS/SysFile.Dat", areaFile(listedRecords()));
    scratch.write("c/BBS/SysFile.Idx", indexFile(listedRecords()));
}

#ifdef _WIN32
const std::string textUnderUtf8Locale = textInCp437;  // the Windows program reads no locale
#else
const std::string textUnderUtf8Locale = textInUtf8;
#endif

TEST(DatabaseLister, ListsEveryFieldInEachFormAndLocale) {
    // Only the text form follows the locale. CSV and JSON are expected in UTF-8 under "C" as well,
    // so a program that reads them need not know how the lister was started.
    const struct {
        const char* locale;
        std::vector<std::string> form;
        std::string out;
    } cases[] = {
        {"C", {}, textInCp437},
        {"C.UTF-8", {}, textUnderUtf8Locale},
        {"C", {"--csv"}, csv},
        {"C.UTF-8", {"--csv"}, csv},
        {"C", {"--json"}, json},
        {"C.UTF-8", {"--json"}, json},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + ::testing::PrintToString(c.form));
        Scratch scratch;
        writeListedDatabase(scratch);
        std::vector<std::string> arguments = {"--list"};
        arguments.insert(arguments.end(), c.form.begin(), c.form.end());
        // LC_ALL takes precedence over LANG and the other LC_ variables, so the locale of the
        // machine that runs the tests has no influence.
        const RunResult result = scratch.run(arguments, {.extraEnv = {{"LC_ALL", c.locale}}});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

TEST(DatabaseLister, ListsANamedBackUpAndTouchesNothing) {
    Scratch scratch;
    const std::vector<std::string> records = listedRecords();
    scratch.write("c/BBS/SysFile._D1", areaFile({records[1]}) + "12345");  // part of a record at the end
    // What a killed run leaves: the lister puts none of it back.
    scratch.write("c/BBS/SysFile.NDa", areaFile({records[0]}));
    scratch.write("c/BBS/SysFile._Da", areaFile(records));
    const auto before = filesIn(scratch);
    // The name is typed in capitals while the file is SysFile._D1; it is found all the same, and
    // the message repeats it as typed.
    const RunResult result = scratch.run({"--list", "--csv", "C:\\BBS\\SYSFILE._D1"});
    EXPECT_EQ(result.exitCode, 0);
    // The expected output is the header line, cut from csv with its line end, and the one whole
    // record. The 5 stray bytes are reported on standard error with exit code 0, so they never mix
    // with the CSV.
    EXPECT_EQ(result.out, csv.substr(0, csv.find("\r\n") + 2) + "-3,Plain,C:\\FILES\\,,,176,176,176,0,,0,,false\r\n");
    EXPECT_EQ(result.err, " * Bytes at the end of C:\\BBS\\SYSFILE._D1 that are not an area (5)\r\n");
    EXPECT_EQ(filesIn(scratch), before);
}

TEST(DatabaseLister, EmptyDatabaseGivesTheFormsFrame) {
    for (const auto& [form, out] : std::vector<std::pair<std::string, std::string>>{
             {"--json", "[\r\n]\r\n"}, {"--csv", csv.substr(0, csv.find("\r\n") + 2)}}) {
        Scratch scratch;
        // No index is written here, so the listing has to work from the data file alone.
        scratch.write("c/BBS/SysFile.Dat", "");
        const RunResult result = scratch.run({"--list", form});
        EXPECT_EQ(result.exitCode, 0) << form;
        EXPECT_EQ(result.out, out) << form;
    }
}

TEST(DatabaseLister, MistakenListLinesAreNamed) {
    // A.DAT and B.DAT are not created, so these messages come from the arguments and not from a
    // failed open. Once a file name has been given, --csv is refused as a misplaced option, but a
    // plain second name as one file too many. Standard output stays empty in each case.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> unset;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"--list", "--xml"}, {}, 1, " * Not an option of --list: --csv or --json, before the file name (--xml)\r\n"},
        {{"--list", "A.DAT", "--csv"}, {}, 1,
         " * Not an option of --list: --csv or --json, before the file name (--csv)\r\n"},
        {{"--list", "A.DAT", "B.DAT"}, {}, 1, " * --list takes one database file (B.DAT)\r\n"},
        {{"--list"}, {"MERROW"}, 1, " * undefined env var MERROW; or name the database file after --list\r\n"},
    };
    for (const auto& c : cases) {
        Scratch scratch;
        writeListedDatabase(scratch);
        const RunResult result = scratch.run(c.arguments, {.unsetEnv = c.unset});
        EXPECT_EQ(result.exitCode, c.exitCode) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(result.out, "") << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(result.err, c.err) << ::testing::PrintToString(c.arguments);
    }
}

// A run is held while it has its new database half written: the lister
// shows the database of before the run, and the run ends as it would alone.
TEST(DatabaseLister, ListsWhileARunWorks) {
    Scratch scratch;
    writeListedDatabase(scratch);
    scratch.write("c/TICS/TIC.CFG", "AREA C:\\FILES\\NEW NEW\r\n");
    // The hold has to be in place before the run starts, or the run could open TIC.CFG and get
    // past it unnoticed.
    OpenHold hold(scratch.host("c/TICS"), "TIC.CFG");
    if (!hold.available()) GTEST_SKIP() << "fanotify needs root";
    auto run = std::async(std::launch::async, [&] { return scratch.run({"TIC", "C:\\TICS\\TIC.CFG", "-Q"}); });
    // Listing any earlier could find the run not yet begun, and the test would pass without
    // showing anything.
    ASSERT_TRUE(hold.waitUntilHeld(std::chrono::seconds(30)));
    const RunResult listed = scratch.run({"--list", "--csv"});
    // Must come before run.get(), which waits for a run that cannot go on while it is held.
    hold.release();
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out, csv);
    EXPECT_EQ(run.get().exitCode, 0);
    // The new area gets -2, one above the -3 of the last area and not one above the highest
    // number, 7. Its name ends in a blank, and that is enough for the CSV form to quote it.
    EXPECT_EQ(scratch.run({"--list", "--csv"}).out,
              csv + "-2,\"Files New \",C:\\FILES\\NEW\\,,,176,176,176,0,,0,NEW,false\r\n");
}

}  // namespace
}  // namespace tarvex::testing
