/*
 * Checks a table of directory descriptions that addLine fills one line at a time and of() looks up
 * by name. The first word of a line, upper-cased, is the name, and the text after the blanks that
 * follow it is the description. The names asked for are given in upper case, and a name without a
 * description yields an empty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "create/directory_description.h"

namespace tarvex {
namespace {

struct DescriptionCase {
    const char* line;
    const char* dirName;
    std::string description;
};

// The table belongs to the caller because a view is returned: text in a table local to this
// function would be gone before the comparison.
std::string_view describedByLine(std::string_view line, std::string_view dirName, DirectoryDescriptions& descriptions) {
    descriptions.addLine(line);
    return descriptions.of(dirName);
}

// A tab does not end the first word, so the line with one describes no UTILS, nor does a line that
// starts with a blank. In code page 437 byte 84 is a small a with umlaut and 8E its capital, so
// upper-casing must go beyond ASCII.
TEST(DirectoryDescriptions, TakesTheRestOfTheLineOfTheDirectory) {
    const DescriptionCase cases[] = {
        {"utils   Utilities for DOS", "UTILS", "Utilities for DOS"},
        {"UTILS Utilities", "UTILS", "Utilities"},
        // The description keeps its case and its trailing blanks.
        {"Utils mixed Case  ", "UTILS", "mixed Case  "},
        // Only the first word is upper-cased for the comparison.
        {"\x84" "BC \x84" "bc", "\x8E" "BC", "\x84" "bc"},
        {"UTILS", "UTILS", ""},
        {"UTILS ", "UTILS", ""},
        {"UTILS    ", "UTILS", ""},
        {"UTILS\tUtilities", "UTILS", ""},
        {"UTILSX Utilities", "UTILS", ""},
        {"UTIL Utilities", "UTILS", ""},
        {" UTILS Utilities", "UTILS", ""},
        {"GAMES Games", "UTILS", ""},
    };
    for (const DescriptionCase& c : cases) {
        DirectoryDescriptions descriptions;
        EXPECT_EQ(describedByLine(c.line, c.dirName, descriptions), c.description) << c.line;
    }
}

TEST(DirectoryDescriptions, CutsTheDescriptionTo69) {
    const std::string description(100, 'x');
    DirectoryDescriptions descriptions;
    EXPECT_EQ(describedByLine("UTILS " + description, "UTILS", descriptions), description.substr(0, 69));
}

// Lines out of order, a name given twice, and a later line that describes
// nothing, which leaves the description before it.
TEST(DirectoryDescriptions, TheLastDescribingLineOfANameCounts) {
    DirectoryDescriptions descriptions;
    for (const char* line : {"UTILS First", "games Games", "ARCHIVE Archives", "Utils Second", "UTILS", "UTILS  ",
                             "README.TXT What this directory holds", "ZIP Last"}) {
        descriptions.addLine(line);
    }
    EXPECT_EQ(descriptions.of("UTILS"), "Second");
    EXPECT_EQ(descriptions.of("GAMES"), "Games");
    EXPECT_EQ(descriptions.of("ARCHIVE"), "Archives");
    EXPECT_EQ(descriptions.of("ZIP"), "Last");
    // MUSIC falls between names in the table and AAA before them all, so a lookup must not settle
    // for a neighbour.
    EXPECT_EQ(descriptions.of("MUSIC"), "");
    EXPECT_EQ(descriptions.of("AAA"), "");
    EXPECT_EQ(descriptions.of(""), "");
    // A lookup does not close the table: a line added afterwards must be found, and the names
    // already there must still be.
    descriptions.addLine("MUSIC Added after a lookup");
    EXPECT_EQ(descriptions.of("MUSIC"), "Added after a lookup");
    EXPECT_EQ(descriptions.of("UTILS"), "Second");
}

}  // namespace
}  // namespace tarvex
