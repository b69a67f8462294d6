/*
 * Checks directory searches: which entries a pattern and an attribute mask let through, in what
 * order and with which attribute byte. The first tests try the rules for wildcards, labels,
 * attribute bits and masks on plain values; the later ones build a small host tree and mostly
 * compare everything searchAll collects. A search starts with findFirst and goes on with findNext
 * on the same SearchEntry while searchStatus() is 0. Changes of directory report through
 * takeIoResult() instead, so the tests check that before they search.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "platform_layer_fixture.h"
#include "platform/directories.h"
#include "platform/directory_search.h"
#include "platform/entry_attributes.h"
#include "platform/host/search_results.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace tarvex {
namespace {

using Found = std::vector<std::pair<std::string, int>>;  // name, attribute byte

// Every entry that the search returns, in its order.
Found searchAll(const std::string& pattern, std::uint8_t mask) {
    Found found;
    SearchEntry entry;
    // A search that fails and one that finds nothing both end the loop at once, so an empty result
    // does not tell them apart.
    for (findFirst(pattern, mask, entry); searchStatus() == 0; findNext(entry)) {
        found.emplace_back(entry.name, entry.attributes);
    }
    return found;
}

// Puts the entries into text for the report of a child process, which comes back as a string: a
// file A with attribute 32 becomes "A 32; ".
std::string describe(const Found& found) {
    std::string text;
    for (const auto& [name, attributes] : found) text += name + " " + std::to_string(attributes) + "; ";
    return text;
}

// The DOS attribute bits: read-only 1, hidden 2, system 4, directory 16 and archive 32. Left out
// is 8, the volume label.
constexpr std::uint8_t everythingButLabel = 1 | 2 | 4 | 16 | 32;

// Name and pattern are split at their last dot and the parts compared separately: A.B.* fits
// A.B.C, but A.* does not. A lone * asks for an empty extension, so it fits README and not
// FILES.BBS. A question mark may stand for nothing at the end of a part, as in FILES?.BBS, but not
// in the middle, as F?LES against FLES shows.
TEST(Wildcard, FollowsTheDosRuleOnNameAndExtension) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "FILES.BBS", true},     {"*.*", "README", true},         {"*.*", ".PROFILE", true},
        {"*.LST", "FILES.LST", true},   {"*.LST", "FILES.BBS", false},   {"FILES.*", "FILES.BBS", true},
        {"FILES.*", "FILES", true},     {"F?LES.BBS", "FILES.BBS", true}, {"F?LES.BBS", "FLES.BBS", false},
        {"FILES?.BBS", "FILES.BBS", true}, {"??", "A", true},            {"??", "ABC", false},
        {"FILES.BBS", "FILES.BBS", true}, {"FILES.BBS", "FILES.BBSX", false}, {"FILES", "FILES.BBS", false},
        {"*", "README", true},          {"*", "FILES.BBS", false},       {"*.C", "A.B.C", true},
        {"A.B.*", "A.B.C", true},       {"A.*", "A.B.C", false},         {"FILES.B?S", "FILES.BAS", true},
        {"files.bbs", "FILES.BBS", true}, {"*.*", "A_LONG_FILE_NAME.TEXT", true},
        // Without wildcards, the parts of the name are the pattern's: one
        // dot at the end of either, beside no other, makes no part.
        {"FILES.BBS", "FILES.BB", false}, {"FILES.BBS", "FILES.BBT", false}, {"FILES.", "FILES", true},
        {"FILES", "FILES.", true},      {"A..", "A.", false},            {"A.B.", "A.B", false},
        {"A.B", "A.B.", false},         {"", ".", true},                 {".", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " against " << c.name;
    }
}

// Eight characters or fewer get no dot. CDROM_UTILS has eleven, so its last three go behind the
// dot.
TEST(VolumeLabelName, PutsADotAfterTheEighthCharacter) {
    EXPECT_EQ(labelEntryName("MYDISK"), "MYDISK");
    EXPECT_EQ(labelEntryName("ABCDEFGH"), "ABCDEFGH");
    EXPECT_EQ(labelEntryName("CDROM_UTILS"), "CDROM_UT.ILS");
}

// A regular file starts from 32 and a directory from 16. Hidden names add 2, and a file that
// cannot be written or an entry on a read-only mount adds 1. A file that cannot be read gets 4, as
// does a directory that cannot be entered, loops back or has too long a path: 16 + 4 = 20. Facts
// left out of an initialiser count as false, which is why a bare directory gives 20.
TEST(EntryAttributes, GivesTheBitsOfEachKindOfEntry) {
    EntryFacts file{.kind = EntryType::regularFile, .readable = true, .writable = true};
    EntryFacts directory{.kind = EntryType::directory, .enterable = true};
    const struct {
        EntryFacts facts;
        int attributes;
    } cases[] = {
        {file, 32},
        {{.kind = EntryType::regularFile, .readable = true}, 33},
        {{.kind = EntryType::regularFile, .writable = true}, 36},
        {{.kind = EntryType::regularFile, .hiddenName = true, .readable = true, .writable = true}, 34},
        {{.kind = EntryType::regularFile, .readable = true, .writable = true, .readOnlyMount = true}, 33},
        {directory, 16},
        {{.kind = EntryType::directory}, 20},
        {{.kind = EntryType::directory, .enterable = true, .loopsBack = true}, 20},
        {{.kind = EntryType::directory, .enterable = true, .pathTooLong = true}, 20},
        {{.kind = EntryType::directory, .hiddenName = true, .enterable = true}, 18},
        {{.kind = EntryType::directory, .enterable = true, .readOnlyMount = true}, 17},
        {{.kind = EntryType::other, .readable = true, .writable = true}, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(attributesOf(c.facts), c.attributes);
}

// The first argument is the entry's byte, the second the mask. Bits 1 and 32 of an entry are
// ignored, and each other bit it has must be in the mask: 34 has 2, which 33 lacks, so it is
// passed over, while 32 passes even a mask of 16.
TEST(SearchMask, LeavesReadOnlyAndArchiveOut) {
    EXPECT_TRUE(selectedByMask(33, 33));
    EXPECT_TRUE(selectedByMask(32, 16));
    EXPECT_TRUE(selectedByMask(16, 16));
    EXPECT_FALSE(selectedByMask(16, 33));
    EXPECT_FALSE(selectedByMask(34, 33));
    EXPECT_FALSE(selectedByMask(20, 16));
    EXPECT_FALSE(selectedByMask(8, 33));
}

using DirectorySearch = testing::PlatformLayer;

TEST_F(DirectorySearch, OrdinaryFilesMaskPassesOverDirectoriesAndDotFiles) {
    makeDir("c/ONE");
    makeDir("c/two");
    write("c/.hidden", "x");
    EXPECT_EQ(searchAll("*.*", ordinaryFilesMask), Found{});
    // The directory has been searched once already, so this also shows that a file the host adds
    // later appears in the next search.
    write("c/list.txt", "x");
    EXPECT_EQ(searchAll("*.*", ordinaryFilesMask), (Found{{"LIST.TXT", 32}}));
}

// Order goes by the upper-cased name: the underscore comes after Z in ASCII but before the small
// letters, so _UNDER stands last. The files appear although the mask names directories, since the
// archive bit never excludes an entry.
TEST_F(DirectorySearch, DirectoriesMaskGivesFilesAndDirectoriesInOrderOfDosNames) {
    makeDir("c/zeta");
    makeDir("c/Alpha");
    write("c/beta.txt", "x");
    write("c/_under", "x");
    makeDir("c/.git");
    EXPECT_EQ(searchAll("*.*", directoriesMask),
              (Found{{"ALPHA", 16}, {"BETA.TXT", 32}, {"ZETA", 16}, {"_UNDER", 32}}));
}

// A walk's search tests only what it may hand out; a later search of the
// same directory tests the rest.
TEST_F(DirectorySearch, SubdirectoriesAndNamedFilesComeFromOneSearchAndTheRestFromTheNext) {
    makeDir("c/zeta");
    makeDir("c/Alpha.Dir");
    makeDir("c/.git");
    write("c/files.bbs", "x");
    write("c/Descript.Ion", "x");
    write("c/README.TXT", "x");
    Found walked;
    SearchEntry entry;
    // Directories come whatever they are called, files when one of the patterns fits. README.TXT
    // fits none, and .git is hidden.
    for (findSubdirectoriesAndFiles({"FILES.*", "DESCRIPT.ION"}, entry); searchStatus() == 0; findNext(entry)) {
        walked.emplace_back(entry.name, entry.attributes);
    }
    EXPECT_EQ(walked, (Found{{"ALPHA.DIR", 16}, {"DESCRIPT.ION", 32}, {"FILES.BBS", 32}, {"ZETA", 16}}));
    // README.TXT must turn up here with its proper bits, though the search before passed it over.
    EXPECT_EQ(searchAll("*.*", ordinaryFilesMask), (Found{{"DESCRIPT.ION", 32}, {"FILES.BBS", 32}, {"README.TXT", 32}}));
}

// UP, the parent of drive C:'s root, lies outside the drive: it is absent
// as well.
TEST_F(DirectorySearch, DevicesPipesAndLinkLoopsAreSystemAndDeadLinksAbsent) {
    ASSERT_EQ(::mkfifo(host("c/FILES.BBS").c_str(), 0644), 0);
    makeDir("c/real");
    // This link leads to the directory it stands in. It is shown with the system bit, so a walk
    // that asks for plain directories does not descend into it for ever.
    ASSERT_EQ(::symlink(".", host("c/here").c_str()), 0);
    ASSERT_EQ(::symlink("..", host("c/up").c_str()), 0);
    ASSERT_EQ(::symlink("real", host("c/linked").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", host("c/gone").c_str()), 0);
    ASSERT_EQ(::symlink("self", host("c/self").c_str()), 0);
    EXPECT_EQ(searchAll("FILES.BBS", ordinaryFilesMask), Found{});
    // The mask of 16 drops the pipe with its 4 and HERE with its 20; a link to an ordinary sibling
    // directory counts as a directory.
    EXPECT_EQ(searchAll("*.*", directoriesMask), (Found{{"LINKED", 16}, {"REAL", 16}}));
    EXPECT_EQ(searchAll("*.*", everythingButLabel),
              (Found{{"FILES.BBS", 4}, {"HERE", 20}, {"LINKED", 16}, {"REAL", 16}}));
}

TEST_F(DirectorySearch, LinkBackToADirectoryOnTheWayInIsSystem) {
    makeDir("c/a");
    makeDir("c/b/inner");
    ASSERT_EQ(::symlink("../b", host("c/a/tob").c_str()), 0);
    ASSERT_EQ(::symlink("../../a", host("c/b/inner/toa").c_str()), 0);
    ASSERT_EQ(::symlink("..", host("c/b/inner/tob").c_str()), 0);
    changeDirectory("C:\\A\\TOB\\INNER");  // on the host c/b/inner, reached through c/a
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(searchAll("*.*", everythingButLabel), (Found{{"TOA", 20}, {"TOB", 20}}));
    // Whether a link loops depends on the way in. Through C:\A\TOB\INNER both a and b had been
    // passed, so both links led back; by this path a was not passed, and TOA is an ordinary
    // directory with 16.
    changeDirectory("C:\\B\\INNER");
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(searchAll("*.*", everythingButLabel), (Found{{"TOA", 16}, {"TOB", 20}}));
}

TEST_F(DirectorySearch, DirectoryWhoseDosPathPasses255IsSystem) {
    showLongNames();  // a case of the whole host names
    makeDir("c/" + std::string(252, 'k'));  // C:\ and 252 characters: 255
    // One character more makes a path of 256, so this directory gets 16 + 4 = 20, and a search
    // with directoriesMask leaves it out.
    makeDir("c/" + std::string(253, 'm'));
    EXPECT_EQ(searchAll("*.*", everythingButLabel),
              (Found{{std::string(252, 'K'), 16}, {std::string(253, 'M'), 20}}));
}

TEST_F(DirectorySearch, FindsALowerCaseListAndOpensIt) {
    write("c/files.bbs", "one\r\n");
    SearchEntry entry;
    findFirst("FILES.BBS", ordinaryFilesMask, entry);
    ASSERT_EQ(searchStatus(), 0);
    EXPECT_EQ(entry.name, "FILES.BBS");
    closeSearch(entry);
    // The entry keeps its name after closeSearch, and that DOS name in upper case must open the
    // host's lower-case file.
    TextFile list;
    openText(list, entry.name);
    ASSERT_EQ(takeIoResult(), 0);
    std::string line;
    readLine(list, line);
    EXPECT_EQ(line, "one");
    closeText(list);
    EXPECT_EQ(takeIoResult(), 0);
}

// Host names that read alike in DOS appear once, as the entry that opening the name would reach.
// Otherwise a search could report a file where the open then meets a directory.
TEST_F(DirectorySearch, OfEntriesSharingADosNameGivesTheOneANameLeadsTo) {
    showLongNames();  // a case of the whole host names
    makeDir("c/Files.bbs");  // first in byte order of host names: what FILES.BBS leads to
    write("c/files.bbs", "x");
    EXPECT_EQ(searchAll("*.*", everythingButLabel), (Found{{"FILES.BBS", 16}}));
    write("c/FILES.BBS", "x");  // the exact name wins
    EXPECT_EQ(searchAll("*.*", everythingButLabel), (Found{{"FILES.BBS", 32}}));
}

TEST_F(DirectorySearch, EndsAfterTheLastEntryAndCanBeGivenUp) {
    write("c/A", "x");
    write("c/B", "x");
    SearchEntry entry;
    findFirst("*.*", ordinaryFilesMask, entry);
    ASSERT_EQ(searchStatus(), 0);
    findNext(entry);
    ASSERT_EQ(searchStatus(), 0);
    EXPECT_EQ(entry.name, "B");
    findNext(entry);
    EXPECT_NE(searchStatus(), 0);
    // Asking again after the end is allowed and goes on reporting the end.
    findNext(entry);
    EXPECT_NE(searchStatus(), 0);
    findFirst("*.*", ordinaryFilesMask, entry);
    closeSearch(entry);
    // B has not been returned yet, but a search given up with closeSearch does not resume.
    findNext(entry);
    EXPECT_NE(searchStatus(), 0);
}

TEST_F(DirectorySearch, NeverTouchesThePendingIoResult) {
    changeDirectory("C:\\");
    ASSERT_EQ(takeIoResult(), 0);
    makeDir("c/sub");
    changeDirectory("SUB");
    ASSERT_EQ(takeIoResult(), 0);
    // With its current directory removed on the host, the search must fail, and it may say so
    // through searchStatus() alone: a pending I/O result would be taken for the failure of some
    // later file operation.
    ASSERT_EQ(::rmdir(host("c/sub").c_str()), 0);
    SearchEntry entry;
    findFirst("*.*", directoriesMask, entry);
    EXPECT_NE(searchStatus(), 0);
    EXPECT_EQ(takeIoResult(), 0);
}

TEST_F(DirectorySearch, VolumeLabelComesFromTheDriveVariableAsAnEightThreeName) {
    ::setenv("TARVEX_LABEL_D", "Cdrom_Utilities", 1);
    mapDrive('D', "d");
    write("d/FILE", "x");
    changeDirectory("D:");
    ASSERT_EQ(takeIoResult(), 0);
    // The label is upper-cased and cut to eleven characters, CDROM_UTILI, and then gets its dot
    // after the eighth. It appears when the mask asks for bit 8; the two searches below show FILE
    // without it.
    EXPECT_EQ(searchAll("*.*", volumeLabelMask), (Found{{"CDROM_UT.ILI", 8}}));
    EXPECT_EQ(searchAll("*.*", ordinaryFilesMask), (Found{{"FILE", 32}}));
    EXPECT_EQ(searchAll("*.*", everythingButLabel), (Found{{"FILE", 32}}));
    changeDirectory("C:");
    ASSERT_EQ(takeIoResult(), 0);
    ::setenv("TARVEX_LABEL_C", "", 1);
    EXPECT_EQ(searchAll("*.*", volumeLabelMask), Found{});
}

TEST_F(DirectorySearch, ForAnOrdinaryUserUnreadableFilesAndClosedDirectoriesAreSystem) {
    write("c/secret", "x");
    ::chmod(host("c/secret").c_str(), 0602);  // others may write, not read
    write("c/fixed", "x");
    ::chmod(host("c/fixed").c_str(), 0444);
    write("c/open", "x");
    ::chmod(host("c/open").c_str(), 0666);
    makeDir("c/closed");
    ::chmod(host("c/closed").c_str(), 0600);
    // The expected bits follow the permissions for others, so the child must neither own these
    // entries nor be root, whom such permissions do not stop. Findings come back as text, since an
    // expectation that fails in another process would not be counted in this one.
    const std::string report = testing::runInChild(
        [] {
            const Found all = searchAll("*.*", everythingButLabel);
            // CLOSED is 16 + 4, as others may not enter it; FIXED is 32 + 1, as nobody may write
            // it; SECRET is 32 + 4, as others may not read it.
            const Found expected{{"CLOSED", 20}, {"FIXED", 33}, {"OPEN", 32}, {"SECRET", 36}};
            if (all != expected) return "every entry: unexpected bits: " + describe(all);
            if (searchAll("*.*", ordinaryFilesMask) != Found{{"FIXED", 33}, {"OPEN", 32}}) {
                return std::string("mask 33: unexpected entries");
            }
            if (searchAll("*.*", directoriesMask) != Found{{"FIXED", 33}, {"OPEN", 32}}) {
                return std::string("mask 16: unexpected entries");
            }
            return std::string();
        },
        true);
    EXPECT_EQ(report, "");
}

// The current directory is a DOS path: its searches list the directory
// that the path leads to, whatever the case the change was written in.
TEST_F(DirectorySearch, TheCurrentDirectoryIsWhereItsDosPathLeads) {
    makeDir("c/cat");
    makeDir("c/CAT");
    write("c/cat/SMALL", "");
    write("c/CAT/BIG", "");
    // Each spelling becomes the DOS path C:\CAT, and that leads to the host's CAT, whose name
    // matches exactly. So BIG is found even when the change was written as cat.
    for (const char* written : {"cat", "C:\\cat", "CAT"}) {
        changeDirectory("C:\\");
        changeDirectory(written);
        ASSERT_EQ(takeIoResult(), 0) << written;
        EXPECT_EQ(searchAll("*.*", ordinaryFilesMask), (Found{{"BIG", 32}})) << written;
    }
}

// The way back up to a directory that the current one was entered through
// asks the host nothing; every other change checks its directory.
TEST_F(DirectorySearch, AReturnUpTheTreeNeedsNoCheck) {
    makeDir("c/A");
    makeDir("c/A/B");
    // The child changes the mode of c/A itself, which an ordinary user may do to a directory of
    // its own; hence the change of owner beforehand.
    for (const char* directory : {"c/A", "c/A/B"}) ASSERT_EQ(::chown(host(directory).c_str(), 65534, 65534), 0);
    const std::string report = testing::runInChild(
        [this] {
            changeDirectory("C:\\A\\B");
            if (takeIoResult() != 0) return std::string("C:\\A\\B could not be entered");
            // Without the execute bit c/A can no longer be entered, nor anything below it reached
            // through it.
            if (::chmod(host("c/A").c_str(), 0600) != 0) return std::string("no chmod");
            // This succeeds although the host would now refuse the directory, because the way in
            // had already been checked.
            changeDirectory("..");
            if (takeIoResult() != 0 || currentDirectory(0, 255) != "C:\\A") return std::string("no way back up");
            // Going down again is a new entry that leads through the closed c/A, so it gives 5,
            // access denied.
            changeDirectory("B");
            if (takeIoResult() != 5) return std::string("B was entered through a closed directory");
            // The full path is checked anew even though it names the directory that is already
            // current.
            changeDirectory("C:\\A");
            if (takeIoResult() != 5) return std::string("the closed directory was entered anew");
            return std::string();
        },
        true);
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace tarvex
