// The names that DOSBox 0.74-3 (and DOSBox Staging) show for the entries
// of a host directory. The directories of the dosbox view below were
// listed by DOSBox 0.74-3 from a tmpfs, which lists the newest entry
// first, so that their order was as written here; what it showed, and
// which entry each name opened, is the expectation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/emulator_names.h"

namespace tarvex {
namespace {

// One host entry and the name it should get. Order in a Directory matters: earlier entries take
// names and alias numbers from later ones.
struct Expected {
    std::string hostName;
    std::string shown;  // empty: not shown
    bool alias = false;
};

using Directory = std::vector<Expected>;

constexpr bool alias = true;

// Compares by index, so shownNamesOf has to return an element for hidden entries too. value_or
// makes an absent name equal to the empty string of the tables.
void expectNames(const Directory& directory, NameView view) {
    std::vector<std::string> hostNames;
    for (const Expected& entry : directory) hostNames.push_back(entry.hostName);
    const std::vector<ShownName> shown = shownNamesOf(hostNames, view);
    ASSERT_EQ(shown.size(), directory.size());
    for (std::size_t index = 0; index < directory.size(); ++index) {
        const Expected& expected = directory[index];
        EXPECT_EQ(shown[index].dosName.value_or(""), expected.shown) << "host name '" << expected.hostName << "'";
        EXPECT_EQ(shown[index].alias, expected.alias) << "host name '" << expected.hostName << "'";
    }
}

// An alias takes the upper-cased text before the first dot, without blanks and cut to leave room
// for ~ and the number, then up to three characters after the last dot: my.file.name.html gives
// MY, ~1 and .HTM. The number runs on over different extensions, as .hidden and .hidden.txt show.
TEST(DosboxNames, LongNamesBlanksAndDotsGetAliases) {
    expectNames({{"verylongfilename.txt", "VERYLO~1.TXT", alias},
                 {"Mixed Case.Doc", "MIXEDC~1.DOC", alias},
                 {"my.file.name.html", "MY~1.HTM", alias},
                 {"archive.tar.gz", "ARCHIV~1.GZ", alias},
                 {"file.html", "FILE~1.HTM", alias},
                 {"averylongname", "AVERYL~1", alias},
                 {".hidden", "HIDDEN~1", alias},
                 {".hidden.txt", "HIDDEN~2.TXT", alias},
                 {"long name.", "LONGNA~1", alias},
                 {"file.t t", "FILE~2.TT", alias}},
                NameView::dosbox);
}

// Without blanks or twins, a name stays when it has at most eight bytes before the first dot and
// at most four from that dot on: in a.b.c these are .b.c, just four. One trailing dot is dropped.
TEST(DosboxNames, NamesThatAreAlready83AreKeptUpperCased) {
    expectNames({{"readme.txt", "README.TXT"},
                 {"abcdefgh.txt", "ABCDEFGH.TXT"},
                 {"a.b.c", "A.B.C"},
                 {"a..b", "A..B"},
                 {"..x", "..X"},
                 {"...x", "...X"},
                 {".cfg", ".CFG"},
                 {".a.", ".A"},
                 {"trail.", "TRAIL"},
                 {"abc.de.", "ABC.DE"},
                 {"x..y.", "X..Y"},
                 {"a+b.txt", "A+B.TXT"},
                 {"a[1].txt", "A[1].TXT"},
                 {"abc~1.txt", "ABC~1.TXT"}},
                NameView::dosbox);
}

TEST(DosboxNames, TheFirstCaseTwinListedKeepsTheName) {
    // Without its dot x. is one more twin of x, hence X~2. In the same way ... would become ..,
    // which is taken, and its alias has nothing before the tilde.
    expectNames({{"readme.txt", "README.TXT"},
                 {"README.TXT", "README~1.TXT", alias},
                 {"Readme.txt", "README~2.TXT", alias},
                 {"verylongfilename.txt", "VERYLO~1.TXT", alias},
                 {"VERYLO~1.TXT", "VERYLO~2.TXT", alias},
                 {"x", "X"},
                 {"X", "X~1", alias},
                 {"x.", "X~2", alias},
                 {"...", "~1", alias}},
                NameView::dosbox);
}

// Past the few names that are looked through one by one, the names so far
// are found by their hashes: the twins of a large directory, listed before
// and after the change, still get aliases.
TEST(DosboxNames, CaseTwinsInALargeDirectoryGetAliases) {
    // This entry takes FILE03.TXT before the loop adds its upper-case twin, so the twin gets ~1
    // and File03.txt at the end ~2.
    Directory directory{{"file03.txt", "FILE03.TXT"}};
    for (int number = 1; number <= 40; ++number) {
        const std::string name = "FILE" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".TXT";
        directory.push_back({name, number == 3 ? "FILE03~1.TXT" : name, number == 3});
    }
    directory.push_back({"file30.txt", "FILE30~1.TXT", alias});
    directory.push_back({"File03.txt", "FILE03~2.TXT", alias});
    directory.push_back({"FILE41.TXT", "FILE41.TXT"});
    expectNames(directory, NameView::dosbox);
}

TEST(DosboxNames, AliasNumbersPassNine) {
    Directory directory;
    // Name, tilde and number share eight characters, so a second digit costs a letter: LONGFI~9 is
    // followed by LONGF~10.
    for (int number = 1; number <= 11; ++number) {
        const std::string shown = number < 10 ? "LONGFI~" : "LONGF~";
        directory.push_back({"longfilename" + std::to_string(number), shown + std::to_string(number), alias});
    }
    directory.push_back({"longxxxxx", "LONGXX~1", alias});
    directory.push_back({"longfilename12.txt", "LONGF~12.TXT", alias});
    expectNames(directory, NameView::dosbox);
}

// The number follows from the aliases made so far, in byte order, not
// from the names shown: an 8.3 name with "~" counts for nothing, an alias
// can repeat one, and a shorter alias text can be what a name begins with.
TEST(DosboxNames, AliasNumbersComeFromTheAliasesMadeBefore) {
    // The blank-free ABCD begins with AB, the text of the aliases AB~1 and AB~2.X, so its number
    // is 3. LONGNA~1.TXT ends up shown for two entries.
    expectNames({{"AB~7", "AB~7"},
                 {"a b", "AB~1", alias},
                 {"a  b.x", "AB~2.X", alias},
                 {"ABC~1.TXT", "ABC~1.TXT"},
                 {"abc d", "ABCD~3", alias},
                 {"LONGNA~1.TXT", "LONGNA~1.TXT"},
                 {"longname01.txt", "LONGNA~1.TXT", alias},
                 {"longname02.txt", "LONGNA~2.TXT", alias}},
                NameView::dosbox);
    // Two aliases can be equal as well: file.html and file.htmx both give FILE~1.HTM.
    expectNames({{"file.html", "FILE~1.HTM", alias},
                 {"filelist.html", "FILELI~1.HTM", alias},
                 {"filelist2.html", "FILELI~2.HTM", alias},
                 {"file.htmx", "FILE~1.HTM", alias}},
                NameView::dosbox);
    // The blank alone forces an alias on ab cdef, which shares its numbers with the case twins.
    // Names with nothing before the dot get ~1 each and differ only in the extension.
    expectNames({{"abcdefgh9", "ABCDEF~1", alias},
                 {"ab cdef", "ABCDEF~2", alias},
                 {"abcdefgh", "ABCDEFGH"},
                 {"ABCDEFGH", "ABCDEF~3", alias},
                 {"AbcdefGH.t", "ABCDEFGH.T"},
                 {"abcdefgh.t", "ABCDEF~4.T", alias},
                 {". a", "~1.A", alias},
                 {".a b", "~1.AB", alias},
                 {". ", "~1", alias},
                 {"a .", "A~1", alias},
                 {" .txt", "~1.TXT", alias}},
                NameView::dosbox);
}

// DOSBox lists a name left with a trailing dot, but opens it without the
// dot: as another entry, or as none.
TEST(DosboxNames, NamesEndingInTwoDotsAreNotShown) {
    // Dropping one dot from trail.. leaves another, so it is hidden. With a.b.c. the five
    // characters from the first dot on force an alias, and A~1 ends in no dot.
    expectNames({{"trail..", ""},
                 {"ab..", ""},
                 {"a.b..", ""},
                 {".x..", ""},
                 {"abcdefghij..", "ABCDEF~1", alias},
                 {"a b..", "AB~1", alias},
                 {"a.b.c.", "A~1", alias},
                 {"ab.cde..", "AB~2", alias},
                 {"abcdefghi.tx.", "ABCDEF~2", alias}},
                NameView::dosbox);
}

TEST(DosboxNames, BytesFrom128UpPassThroughAndAreNotUpperCased) {
    // Length counts in bytes: five two-byte letters make ten, so six bytes stay in front of ~1.
    // The split literals keep the b and c out of the \x84 escape.
    expectNames({{"caf\xC3\xA9.txt", "CAF\xC3\xA9.TXT"},
                 {"\x84" "bc.txt", "\x84" "BC.TXT"},
                 {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.txt", "\xC3\xA9\xC3\xA9\xC3\xA9~1.TXT", alias}},
                NameView::dosbox);
}

TEST(DosboxNames, DotAndDotDotAreNeverShownButTakeTheirNames) {
    expectNames({{".", ""}, {"..", ""}, {"...", "~1", alias}, {"x", "X"}}, NameView::dosbox);
}

TEST(StagingNames, NamesAreInCodePage437AndDotFilesHiddenButCounted) {
    // Here length counts after conversion: five accented letters are five bytes and need no alias.
    // Characters that the code page lacks become underscores. The unseen .hidden uses up number 1,
    // so hidden file gets HIDDEN~2.
    expectNames({{"caf\xC3\xA9.txt", "CAF\x82.TXT"},
                 {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.txt", "\x82\x82\x82\x82\x82.TXT"},
                 {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "__.TXT"},
                 {".hidden", ""},
                 {".cfg", ""},
                 {"hidden file", "HIDDEN~2", alias},
                 {"verylongfilename.txt", "VERYLO~1.TXT", alias}},
                NameView::staging);
}

TEST(LongNames, WholeNamesInCodePage437UpperCased) {
    // Unlike in the staging view, the accented letter is upper-cased, to 0x90, and case twins
    // share one name without an alias.
    expectNames({{"verylongfilename.txt", "VERYLONGFILENAME.TXT"},
                 {"My Games", "MY GAMES"},
                 {"caf\xC3\xA9.txt", "CAF\x90.TXT"},
                 {".hidden", ".HIDDEN"},
                 {"readme.txt", "README.TXT"},
                 {"README.TXT", "README.TXT"},
                 {"..", ""}},
                NameView::longNames);
}

TEST(EntryByHostName, FindsTheExactNameElseTheFirstInByteOrderCaseBlind) {
    const std::vector<std::string> hostNames = {"readme.txt", "My Games", "README.TXT", "DOCUMENTATION",
                                                "caf\xC3\xA9.txt", ".hidden"};
    const std::vector<ShownName> dosbox = shownNamesOf(hostNames, NameView::dosbox);
    // Readme.Txt has no exact match, and README.TXT sorts before readme.txt, so index 2 wins over
    // 0. An alias such as MYGAME~1 is no host name and finds nothing.
    const struct {
        std::string typed;
        std::optional<std::size_t> found;
    } cases[] = {
        {"readme.txt", 0}, {"README.TXT", 2}, {"Readme.Txt", 2}, {"my games", 1}, {"Documentation", 3},
        {"CAF\x90.TXT", 4}, {"caf\x82.txt", 4}, {".hidden", 5}, {"MYGAME~1", std::nullopt}, {"readme", std::nullopt},
    };
    for (const auto& [typed, found] : cases) EXPECT_EQ(entryByHostName(hostNames, dosbox, typed), found) << typed;

    const std::vector<ShownName> staging = shownNamesOf(hostNames, NameView::staging);
    // An entry that the view hides is not found even by its exact name.
    EXPECT_EQ(entryByHostName(hostNames, staging, ".hidden"), std::nullopt);
    EXPECT_EQ(entryByHostName(hostNames, staging, "my games"), 1u);
}

}  // namespace
}  // namespace tarvex
