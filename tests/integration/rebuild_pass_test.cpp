// The rebuild pass through the program: the back-up, the copy with PURGE,
// HIDE, DUPES and RENUMBER, its listing and its totals, and the files it
// leaves, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listing.h"
#include "support/records.h"
#include "support/scratch.h"

namespace tarvex::testing {
namespace {

const std::string backupLine = " * Creating back-up files...\r\n";

// An area whose every byte the program does not interpret is non-zero.
std::string area(const std::string& name, int number, const std::string& downloadPath,
                 std::uint8_t accessLevel = 176) {
    AreaFields fields;
    fields.name = name;
    fields.number = number;
    fields.uploadPath = "C:\\UP\\";
    fields.downloadPath = downloadPath;
    fields.fileListPath = "C:\\LISTS\\FILES.1";
    fields.attributes = 0x41;
    // 300 is 0x012C, so the low and the high byte of the group are both non-zero and losing either
    // one shows.
    fields.group = 300;
    fields.accessLevel = accessLevel;
    // Four different bytes, so a copy that swapped or dropped one of them would not compare equal.
    fields.indexedLong = 0x12345678;
    fields.downloadLevel = 96;
    fields.uploadLevel = 112;
    fields.indexedBytes = "INDEXED-BYTES";
    fields.ticTag = "TAGWORD";
    fields.cdromFlag = 1;
    fields.fillReserved = true;
    return areaRecord(fields);
}

// The number is a 16-bit value at bytes 70 and 71, low byte first; -7 would be stored as F9 FF.
// The record is taken by value, so the caller's copy keeps its old number and can still be
// compared with the back-up.
std::string withNumber(std::string record, int number) {
    record[70] = static_cast<char>(number & 0xFF);
    record[71] = static_cast<char>((number >> 8) & 0xFF);
    return record;
}

// Byte 205 is the access level. The tests below use 192 as the level of a hidden area, and 176 is
// what a visible one gets by default.
std::string withLevel(std::string record, std::uint8_t level) {
    record[205] = static_cast<char>(level);
    return record;
}

class RebuildPass : public ::testing::Test {
protected:
    Scratch scratch;

    // Both files come from the same records, so the index matches the data. Tests that need a
    // missing or wrong index write the files themselves instead.
    void writeDatabase(const std::vector<std::string>& records) {
        scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));
        scratch.write("c/BBS/SYSFILE.IDX", indexFile(records));
    }

    // A run without a scan: the first argument names no directory.
    RunResult rebuild(std::vector<std::string> commands = {}) {
        commands.insert(commands.begin(), "-");
        return scratch.run(commands);
    }

    // The index is worked out from the expected records and not read from the old one, so this
    // also checks that the pass rebuilt it after records were dropped, renumbered or hidden.
    void expectDatabase(const std::vector<std::string>& records) {
        EXPECT_EQ(scratch.read("c/BBS/SYSFILE.DAT"), areaFile(records));
        EXPECT_EQ(scratch.read("c/BBS/SYSFILE.IDX"), indexFile(records));
    }
};

TEST_F(RebuildPass, FirstRunCreatesBothFilesEmptyAndPrintsNothingButItsNotice) {
    // With no database there is nothing to back up or to count: neither the back-up line nor a
    // total appears, the notice goes to standard error, and the directory listing below shows no
    // back-up files.
    const RunResult result = rebuild({"PURGE", "RENUMBER"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes());
    EXPECT_EQ(result.err, newDatabaseNotice());
    EXPECT_EQ(scratch.list("c/BBS"), (std::vector<std::string>{"SYSFILE.DAT", "SYSFILE.IDX"}));
    expectDatabase({});
}

TEST_F(RebuildPass, EmptyDatabaseListsNothingAndTotalsZero) {
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "not quiet");
        writeDatabase({});
        const RunResult result = rebuild(quiet ? std::vector<std::string>{"-Q"} : std::vector<std::string>{});
        EXPECT_EQ(result.exitCode, 0);
        // Without -Q the listing ends with a line end even when it has no lines, which leaves one
        // empty line before the total. Quiet mode has no listing and so no such line.
        EXPECT_EQ(result.out, bannerBytes() + backupLine + (quiet ? "" : "\r\n") + " * Total of 0 Areas.\r\n");
        expectDatabase({});
        EXPECT_EQ(scratch.read("c/BBS/SYSFILE._DA"), "");
        EXPECT_EQ(scratch.read("c/BBS/SYSFILE._ID"), "");
    }
}

TEST_F(RebuildPass, PurgeRenumberDropsTheMissingAreaAndNumbersTheRestFromOne) {
    // Alpha and Gamma get their directories and Beta does not, which makes Beta the one area PURGE
    // can drop.
    scratch.makeDirs("c/FILES/A");
    scratch.makeDirs("c/FILES/C");
    const std::vector<std::string> before = {area("Alpha", 10, "C:\\FILES\\A\\"),
                                             area("Beta", 20, "C:\\FILES\\GONE\\"),
                                             area("Gamma", 30, "C:\\FILES\\C\\")};
    writeDatabase(before);
    // Back-ups from an earlier run are already there; the checks at the end prove that they are
    // replaced and do not block the new ones.
    scratch.write("c/BBS/SYSFILE._DA", "an old back-up");
    scratch.write("c/BBS/SYSFILE._ID", "an old index back-up");

    const RunResult result = rebuild({"PURGE", "RENUMBER"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    // Beta is listed under 2, the number it would have got, and Gamma then gets 2 as well, because
    // a purged area does not use up its number.
    EXPECT_EQ(result.out, bannerBytes() + backupLine +
                              listing({{1, "Alpha", true, "Ok"}, {2, "Beta", true, "Purge"}, {2, "Gamma", true, "Ok"}}) +
                              crlf({" * Purged 1 Areas.", " * Total of 2 Areas."}));
    // Apart from the two number bytes the kept records must be unchanged, so they are made from
    // the old ones and not built anew.
    expectDatabase({withNumber(before[0], 1), withNumber(before[2], 2)});
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._DA"), areaFile(before));
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._ID"), indexFile(before));
}

TEST_F(RebuildPass, QuietModeKeepsOnlyTheBackUpLineAndTheTotals) {
    scratch.makeDirs("c/FILES/A");
    // Beta's directory is missing, so an area really is purged: the run shows that -Q drops the
    // area lines but not the count of what was purged.
    writeDatabase({area("Alpha", 10, "C:\\FILES\\A\\"), area("Beta", 20, "C:\\FILES\\GONE\\")});
    const RunResult result = rebuild({"-Q", "PURGE", "RENUMBER"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + backupLine + crlf({" * Purged 1 Areas.", " * Total of 1 Areas."}));
}

TEST_F(RebuildPass, RecordsAreCopiedWithEveryByteAndTheIndexIsBuiltFromThem) {
    scratch.makeDirs("c/FILES/A");
    std::string wideGroup = area("Wide group", 2, "C:\\FILES\\A\\");
    // 40000 is 0x9C40, stored as 40 9C. It lies above 32767, so a signed reading of the group
    // would turn it negative.
    wideGroup[203] = '\x40';  // group 40000
    wideGroup[204] = '\x9C';
    // The last area has a negative number and no directory. Without PURGE or HIDE it must still be
    // copied as it is.
    const std::vector<std::string> records = {area("Alpha", 1, "C:\\FILES\\A\\"), wideGroup,
                                              area("Missing", -7, "C:\\NOWHERE\\")};
    scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));
    // The old index is deliberately useless. The new one can then only come from the data file,
    // while the back-up must hold these bytes untouched.
    scratch.write("c/BBS/SYSFILE.IDX", "an index that does not match");

    const RunResult result = rebuild();
    EXPECT_EQ(result.exitCode, 0);
    expectDatabase(records);
    // Index entries are 22 bytes long, so 22 + 20 is byte 20 of the second entry, the group of the
    // wide-group area.
    EXPECT_EQ(uint16At(scratch.read("c/BBS/SYSFILE.IDX"), 22 + 20), 40000u);
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE._ID"), "an index that does not match");
}

TEST_F(RebuildPass, DatabaseWithoutItsIndexGetsTheIndexBuiltAnew) {
    scratch.makeDirs("c/FILES/A");
    const std::vector<std::string> records = {area("Alpha", 1, "C:\\FILES\\A\\"), area("Beta", 2, "C:\\FILES\\A\\")};
    scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));

    const RunResult result = rebuild();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + backupLine +
                              listing({{1, "Alpha", true, "Ok"}, {2, "Beta", true, "Ok"}}) +
                              crlf({" * Total of 2 Areas."}));
    expectDatabase(records);
    // There was no index to back up, so SYSFILE._ID must not appear. The data file has its back-up
    // as usual.
    EXPECT_EQ(scratch.list("c/BBS"), (std::vector<std::string>{"SYSFILE.DAT", "SYSFILE.IDX", "SYSFILE._DA"}));
}

struct RuleCase {
    const char* what;
    std::vector<std::string> commands;
    std::vector<std::string> statuses;  // of the two areas
    std::vector<std::string> totals;
    std::vector<int> kept;              // which areas stay; -1 - n: area n hidden
};

// Two areas on the same directory, written in different letter case.
TEST_F(RebuildPass, RepeatedDownloadPathsMeetWhateverTheirCase) {
    // The directory exists, so neither area counts as missing and whatever happens to the second
    // one comes from DUPES.
    scratch.makeDirs("c/FILES/A");
    const std::vector<std::string> before = {area("One", 1, "C:\\FILES\\A\\"), area("Two", 2, "c:\\files\\a\\")};
    // DUPES finds the repeated path but does nothing to it alone: PURGE or HIDE decides what
    // becomes of the area. A dropped repeat has its own "Deleted" count, apart from "Purged",
    // while a hidden one goes into the ordinary "Hidden" count and stays in the file.
    const std::vector<RuleCase> cases = {
        {"DUPES PURGE drops the second", {"DUPES", "PURGE"}, {"Ok", "Purge"},
         {" * Deleted 1 dupes Areas.", " * Total of 1 Areas."}, {0}},
        {"DUPES HIDE hides the second", {"DUPES", "HIDE"}, {"Ok", "Hide"},
         {" * Hidden 1 Areas.", " * Total of 1 Areas."}, {0, -2}},
        {"DUPES alone keeps both", {"DUPES"}, {"Ok", "Ok"}, {" * Total of 2 Areas."}, {0, 1}},
        {"PURGE alone keeps both", {"PURGE"}, {"Ok", "Ok"}, {" * Total of 2 Areas."}, {0, 1}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The run before has rewritten the database, so each case starts again from the same two
        // areas.
        writeDatabase(before);
        const RunResult result = rebuild(c.commands);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, bannerBytes() + backupLine +
                                  listing({{1, "One", true, c.statuses[0]}, {2, "Two", true, c.statuses[1]}}) +
                                  crlf(c.totals));
        std::vector<std::string> expected;
        // A value of -2 gives before[-1 - (-2)], which is before[1], with level 192. Plain
        // negation could not mark area 0 as hidden, since -0 is 0; the shift by one makes that
        // possible.
        for (const int k : c.kept) expected.push_back(k >= 0 ? before[k] : withLevel(before[-1 - k], 192));
        expectDatabase(expected);
    }
}

TEST_F(RebuildPass, MissingDirectoryRegistersItsPathBeforeItIsPurged) {
    // Both areas name the same missing directory. The first is purged as missing, yet its path is
    // already registered, so the second counts as a repeat: one "Purged" and one "Deleted", not
    // two purged.
    const std::vector<std::string> before = {area("One", 1, "C:\\GONE\\"), area("Two", 2, "C:\\GONE\\")};
    writeDatabase(before);
    const RunResult result = rebuild({"PURGE", "DUPES"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + backupLine +
                              listing({{1, "One", true, "Purge"}, {2, "Two", true, "Purge"}}) +
                              crlf({" * Purged 1 Areas.", " * Deleted 1 dupes Areas.", " * Total of 0 Areas."}));
    expectDatabase({});
}

TEST_F(RebuildPass, HideHidesMissingAreasAndBringsBackThoseWhoseDirectoryExists) {
    scratch.makeDirs("c/FILES/A");
    // Hidden with a directory, visible without one, hidden without one: between them they show
    // when HIDE changes a level and when it leaves it alone.
    const std::string hiddenHere = area("Hidden here", 1, "C:\\FILES\\A\\", 192);
    const std::string visibleGone = area("Visible gone", 2, "C:\\GONE\\", 176);
    const std::string hiddenGone = area("Hidden gone", 3, "C:\\GONE\\", 192);
    const std::vector<std::string> before = {hiddenHere, visibleGone, hiddenGone};
    struct Case {
        const char* what;
        std::vector<std::string> commands;
        std::vector<std::string> statuses;
        std::vector<std::string> totals;
        std::vector<std::string> after;
    };
    // LEV gives the level of an area that is brought back: 192 becomes 64 with LEV 64, and 176
    // without it. "Hidden gone" is already at 192, so its record stays the same but it still
    // counts as hidden. Hidden areas are left out of the total, which is why 3 areas with 2 hidden
    // give 1. With PURGE and HIDE together nothing is brought back: one hidden record stays in the
    // file while the total is 0.
    const std::vector<Case> cases = {
        {"HIDE", {"HIDE", "LEV", "64"}, {"Ok", "Hide", "Hide"},
         {" * Hidden 2 Areas.", " * Total of 1 Areas."},
         {withLevel(hiddenHere, 64), withLevel(visibleGone, 192), hiddenGone}},
        {"HIDE with the default level", {"HIDE"}, {"Ok", "Hide", "Hide"},
         {" * Hidden 2 Areas.", " * Total of 1 Areas."},
         {withLevel(hiddenHere, 176), withLevel(visibleGone, 192), hiddenGone}},
        {"without HIDE a hidden area stays hidden", {}, {"Hide", "Ok", "Hide"},
         {" * Hidden 2 Areas.", " * Total of 1 Areas."}, before},
        {"PURGE and HIDE act as PURGE", {"PURGE", "HIDE"}, {"Hide", "Purge", "Purge"},
         {" * Purged 2 Areas.", " * Hidden 1 Areas.", " * Total of 0 Areas."}, {hiddenHere}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeDatabase(before);
        const RunResult result = rebuild(c.commands);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, bannerBytes() + backupLine +
                                  listing({{1, "Hidden here", true, c.statuses[0]},
                                           {2, "Visible gone", true, c.statuses[1]},
                                           {3, "Hidden gone", true, c.statuses[2]}}) +
                                  crlf(c.totals));
        expectDatabase(c.after);
    }
}

TEST_F(RebuildPass, TextFieldsWithoutNulEndAtTheirFieldsEnd) {
    // A name of 70 characters and a download path of 40, as another program
    // may write them: no NUL inside the field.
    const std::string longPath = "C:\\" + std::string(36, 'D') + "\\";
    scratch.makeDirs("c/" + std::string(36, 'D'));
    std::string record = area("x", 5, "C:\\");
    // Each replacement is as long as what it replaces, so the later fields keep their offsets.
    // Right after the name comes the number's low byte, 5, which would show up in the listing if
    // the name were read past its 70 bytes.
    record.replace(0, 70, std::string(70, 'N'));
    record.replace(112, 40, longPath);
    writeDatabase({record});

    // PURGE makes the result depend on the path: one read too long or cut short would name no
    // directory and the area would be dropped.
    const RunResult result = rebuild({"PURGE"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + backupLine + listing({{5, std::string(70, 'N'), true, "Ok"}}) +
                              crlf({" * Total of 1 Areas."}));
    expectDatabase({record});
}

// The areas of the old database stay known to the rest of the run: a scan
// makes no area for a directory that has one, and numbers new areas on from
// the last kept area in file order.
TEST_F(RebuildPass, KeptAreasAreKnownToTheScanThatFollows) {
    scratch.addDrive('D', "cd");
    scratch.write("cd/OLD/FILES.BBS", "a.zip  An archive\r\n");
    scratch.write("cd/NEW/FILES.BBS", "b.zip  Another\r\n");
    scratch.makeDirs("c/FILES/B");
    // The higher number comes first on purpose. The new area must get 11, one more than the last
    // record's 10, and not 31, one more than the highest.
    const std::vector<std::string> before = {area("Old", 30, "D:\\OLD\\"), area("Bee", 10, "C:\\FILES\\B\\")};
    writeDatabase(before);

    const RunResult result = scratch.run({"D:\\", "-Q"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string dat = scratch.read("c/BBS/SYSFILE.DAT");
    // Records are 640 bytes. Three of them mean that the scan added one area, for NEW, and none
    // for OLD; the assertion also keeps the offsets below inside the file.
    ASSERT_EQ(dat.size(), 3 * 640u);
    EXPECT_EQ(dat.substr(0, 2 * 640), areaFile(before));
    EXPECT_EQ(textAt(recordAt(dat, 2), 112, 40), "D:\\NEW\\");
    EXPECT_EQ(int16At(recordAt(dat, 2), 70), 11);
}

}  // namespace
}  // namespace tarvex::testing
