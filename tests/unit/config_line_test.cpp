/*
 * Checks how lines of configuration text change a RunSettings, each line passed to applyConfigLine
 * by itself. Unlike a command list, a line that is not understood is not refused: it leaves the
 * settings as they were, so these tests look for unchanged values instead of a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/config_line.h"
#include "shared/run_settings.h"

namespace tarvex {
namespace {

// One RunSettings takes all the lines in order, so a later line meets what the earlier ones left.
RunSettings fromLines(const std::vector<std::string>& lines) {
    RunSettings settings;
    for (const std::string& line : lines) applyConfigLine(settings, line);
    return settings;
}

// The default level is 176, so that result after a malformed line means that nothing was changed.
// Where LEV 17 follows LEV 64, the 64 shows that a bad level keeps the last good one and does not
// bring back the default.
TEST(ApplyConfigLine, Levels) {
    EXPECT_EQ(fromLines({"lev sysop"}).accessLevel, 176);
    EXPECT_EQ(fromLines({"LEV 64"}).accessLevel, 64);
    EXPECT_EQ(fromLines({"LEV  64"}).accessLevel, 64);  // further blanks skipped
    EXPECT_EQ(fromLines({"LEV\t64"}).accessLevel, 176);  // the tab is part of the keyword
    EXPECT_EQ(fromLines({"LEV 64\t"}).accessLevel, 176);  // and of the value
    EXPECT_EQ(fromLines({"LEV 64 "}).accessLevel, 176);  // trailing blanks stay
    EXPECT_EQ(fromLines({"LEV"}).accessLevel, 176);
    EXPECT_EQ(fromLines({"LEV "}).accessLevel, 176);
    EXPECT_EQ(fromLines({" LEV 64"}).accessLevel, 176);
    EXPECT_EQ(fromLines({"LEV 64", "LEV 17"}).accessLevel, 64);
    EXPECT_EQ(fromLines({"LEV 64", "LEV twit"}).accessLevel, 16);
}

// LEVUP sets downloadLevel here and LEVDOWN sets uploadLevel, the opposite of the command words of
// the same names. The two readers cannot share one table of keywords for these fields.
TEST(ApplyConfigLine, LevUpAndLevDownAreReversed) {
    const RunSettings s = fromLines({"LEVUP 32", "levdown 48"});
    EXPECT_EQ(s.downloadLevel, 32);
    EXPECT_EQ(s.uploadLevel, 48);
    EXPECT_EQ(s.accessLevel, 176);
}

TEST(ApplyConfigLine, FlagLinesAddUpAndSkipOtherCharacters) {
    EXPECT_EQ(fromLines({"FLAG F", "FLAG K"}).attributes, 0x05);
    // The hyphen, the Z and the blank are passed over and the letters around them still count; as
    // a FLAG command, F-Z is refused.
    const RunSettings s = fromLines({"flag F-Z c"});
    EXPECT_EQ(s.attributes, 0x01);
    EXPECT_TRUE(s.cdromFlag);
}

TEST(ApplyConfigLine, UploadKeepsItsValueAsWritten) {
    EXPECT_EQ(fromLines({"UPLOAD   c:\\Up Load "}).uploadDir, "c:\\Up Load ");
    EXPECT_EQ(fromLines({"UPLOAD C:\\A", "UPLOAD C:\\B"}).uploadDir, "C:\\B");
    EXPECT_EQ(fromLines({"upload " + std::string(300, 'U')}).uploadDir, std::string(255, 'U'));
}

// Several of these are valid as commands but mean nothing in a line. LEVEL and FLAGS show that a
// keyword is compared whole, not by its beginning.
TEST(ApplyConfigLine, EverythingElseIsIgnored) {
    const RunSettings s = fromLines({"", "; a comment", "GROUP 5", "COPYFBBS C:\\L", "LOOK X.LST",
                                     "TIC a.cfg", "PURGE", "-Q", "SORT:N", "LEVEL 64", "LEVUP",
                                     "FLAGS G"});
    const RunSettings defaults;
    EXPECT_EQ(s.areaGroup, 0);
    EXPECT_EQ(s.copyListDir, "");
    EXPECT_EQ(s.listFileName, defaults.listFileName);
    EXPECT_EQ(s.ticFile, "");
    EXPECT_FALSE(s.purgeInvalid);
    EXPECT_FALSE(s.quiet);
    EXPECT_EQ(s.sortMode, noSort);
    EXPECT_EQ(s.accessLevel, 176);
    EXPECT_EQ(s.downloadLevel, 176);
    EXPECT_EQ(s.attributes, 0);
}

}  // namespace
}  // namespace tarvex
