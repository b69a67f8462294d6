/*
 * Checks how a list of command words changes a RunSettings. Most cases go through applied(), which
 * starts from default settings, expects applyCommands to accept the words and returns what they
 * made; cases that need settings filled in beforehand, or a refusal, call applyCommands directly.
 * Words are read from left to right: a switch stands alone, while a keyword with a value uses up
 * the word after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/command_table.h"
#include "shared/run_settings.h"

namespace tarvex {
namespace {

// A refusal is noted with EXPECT_TRUE, as a fatal assertion cannot stand in a function that
// returns a value; the settings are returned even then.
RunSettings applied(const std::vector<std::string>& words) {
    RunSettings settings;
    EXPECT_TRUE(applyCommands(settings, words)) << ::testing::PrintToString(words);
    return settings;
}

TEST(ApplyCommands, SwitchesInAnyCase) {
    const RunSettings s = applied({"-q", "purge", "ReNumber", "HIDE", "dupes", "Label"});
    EXPECT_TRUE(s.quiet);
    EXPECT_TRUE(s.purgeInvalid);
    EXPECT_TRUE(s.renumber);
    EXPECT_TRUE(s.hideInvalid);
    EXPECT_TRUE(s.dropDupes);
    EXPECT_TRUE(s.addLabel);
    EXPECT_EQ(s.sortMode, noSort);
    EXPECT_EQ(s.numbering, 0);
}

// The numbering value is a code, not the number in the word: F0, F1, F00 and F01 give 1 to 4, and
// 0 stands when no such word was given. F0 and F00 differ, so the word must be compared as text.
TEST(ApplyCommands, LaterCommandsOverrideEarlierOnes) {
    EXPECT_EQ(applied({"SORT:N"}).sortMode, sortByName);
    EXPECT_EQ(applied({"sort:d"}).sortMode, sortByDownloadPath);
    EXPECT_EQ(applied({"SORT:N", "SORT:D"}).sortMode, sortByDownloadPath);
    EXPECT_EQ(applied({"SORT:D", "SORT:N"}).sortMode, sortByName);
    EXPECT_EQ(applied({"F0"}).numbering, 1);
    EXPECT_EQ(applied({"F1"}).numbering, 2);
    EXPECT_EQ(applied({"f00"}).numbering, 3);
    EXPECT_EQ(applied({"F01"}).numbering, 4);
    EXPECT_EQ(applied({"F01", "F0"}).numbering, 1);
    EXPECT_EQ(applied({"LEV", "16", "LEV", "sysop"}).accessLevel, 176);
    EXPECT_EQ(applied({"COPYFBBS", "A", "COPYFBBS", "B"}).copyListDir, "B");
    EXPECT_EQ(applied({"TIC", "a.cfg", "TIC", "b.cfg"}).ticFile, "b.cfg");
}

TEST(ApplyCommands, LevelsGoToTheirFields) {
    // A dollar sign marks a hexadecimal number: $30 is 3 * 16 = 48.
    const RunSettings s = applied({"LEV", "NORMAL", "LEVDOWN", "32", "LEVUP", "$30"});
    EXPECT_EQ(s.accessLevel, 64);
    EXPECT_EQ(s.downloadLevel, 32);
    EXPECT_EQ(s.uploadLevel, 48);
    EXPECT_EQ(applied({"LEV", "SYS"}).accessLevel, 176);
    EXPECT_EQ(applied({"lev", "176"}).accessLevel, 176);
}

TEST(ApplyCommands, ValuesAreTakenAsTyped) {
    const RunSettings s = applied({"COPYFBBS", "c:\\Lists", "UPLOAD", "d:\\Up", "CREATEFBBS",
                                   "Made", "TIC", "Tic.Cfg", "LOOK", "files.lst"});
    EXPECT_EQ(s.copyListDir, "c:\\Lists");
    EXPECT_EQ(s.uploadDir, "d:\\Up");
    EXPECT_EQ(s.createListDir, "Made");
    EXPECT_EQ(s.ticFile, "Tic.Cfg");
    EXPECT_EQ(s.listFileName, "files.lst");
}

TEST(ApplyCommands, AValueIsUsedUpEvenWhenItReadsLikeAKeyword) {
    const RunSettings s = applied({"LOOK", "PURGE"});
    EXPECT_EQ(s.listFileName, "PURGE");
    EXPECT_FALSE(s.purgeInvalid);
    // COPYFBBS takes LEV as its value, so HIDE is read as a switch. Were LEV read as a keyword,
    // HIDE would be its level and the list would be refused.
    const RunSettings t = applied({"COPYFBBS", "LEV", "HIDE"});
    EXPECT_EQ(t.copyListDir, "LEV");
    EXPECT_TRUE(t.hideInvalid);
    EXPECT_EQ(applied({"TIC", "-Q"}).ticFile, "-Q");
    EXPECT_FALSE(applied({"TIC", "-Q"}).quiet);
}

TEST(ApplyCommands, ValuesAreCutToTheirMaxima) {
    // The list file name keeps 12 characters, A to L, and the list is still accepted. The
    // directory and the TIC file below keep all of 255.
    EXPECT_EQ(applied({"LOOK", "ABCDEFGHIJKLMNOP"}).listFileName, "ABCDEFGHIJKL");
    const std::string long255(255, 'X');
    EXPECT_EQ(applied({"COPYFBBS", long255}).copyListDir, long255);
    EXPECT_EQ(applied({"TIC", long255}).ticFile, long255);
}

TEST(ApplyCommands, GroupFrom0To255) {
    EXPECT_EQ(applied({"GROUP", "0"}).areaGroup, 0);
    EXPECT_EQ(applied({"GROUP", "255"}).areaGroup, 255);
    EXPECT_EQ(applied({"GROUP", "$FF"}).areaGroup, 255);
    // A blank and a plus sign before the number are accepted; a blank after it is not, as the case
    // "1 " among the failures shows.
    EXPECT_EQ(applied({"GROUP", " +7"}).areaGroup, 7);
}

TEST(ApplyCommands, FlagLettersAddUp) {
    RunSettings settings;
    settings.attributes = 0x05;  // from tarvex.cfg
    // Letters set bits and do not sum: F is 0x01, set already in 0x05, and G brings 0x80, which
    // makes 0x85. C sets cdromFlag and no attribute bit.
    EXPECT_TRUE(applyCommands(settings, {"FLAG", "g", "FLAG", "fC"}));
    EXPECT_EQ(settings.attributes, 0x85);
    EXPECT_TRUE(settings.cdromFlag);
    EXPECT_EQ(applied({"FLAG", "fgs"}).attributes, 0xA1);
}

TEST(ApplyCommands, SwitchesAreNeverTurnedOff) {
    RunSettings settings;
    settings.quiet = true;
    settings.purgeInvalid = true;
    EXPECT_TRUE(applyCommands(settings, {"HIDE"}));
    EXPECT_TRUE(settings.quiet);
    EXPECT_TRUE(settings.purgeInvalid);
}

// A single bad word refuses the whole list, even after good ones, as in -Q PURGE NOPE. Keywords
// must match in full, so "PURGE " and LEVEL fail, and so does a keyword whose value is missing at
// the end of the list.
TEST(ApplyCommands, FailuresThatShowTheUsageScreen) {
    const std::vector<std::vector<std::string>> cases = {
        {"LEV"}, {"LEV", "0"}, {"LEV", "17"}, {"LEV", "208"}, {"LEV", "SYSOPS"},
        {"LEVDOWN", "x"}, {"LEVUP", ""}, {"GROUP", "256"}, {"GROUP", "-1"}, {"GROUP", "1 "},
        {"GROUP", "A"}, {"GROUP", "$"}, {"GROUP"}, {"FLAG", "FX"}, {"FLAG", "F-Z"}, {"FLAG"},
        {"COPYFBBS"}, {"UPLOAD"}, {"CREATEFBBS"}, {"TIC"}, {"LOOK"}, {"BOGUS"}, {"SORT"},
        {"SORT:X"}, {"F2"}, {"-Q", "PURGE", "NOPE"}, {"PURGE "}, {"Q"}, {"LEVEL", "16"},
        {""},
    };
    for (const auto& words : cases) {
        RunSettings settings;
        EXPECT_FALSE(applyCommands(settings, words)) << ::testing::PrintToString(words);
    }
}

TEST(ApplyCommands, NothingIsAnEmptyCommandList) {
    RunSettings settings;
    EXPECT_TRUE(applyCommands(settings, {}));
}

}  // namespace
}  // namespace tarvex
