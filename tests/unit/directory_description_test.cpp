#include <gtest/gtest.h>

#include "create/directory_description.h"

namespace tarvex {
namespace {

struct DescriptionCase {
    const char* line;
    const char* dirName;
    std::string description;
};

TEST(DescriptionInLine, TakesTheRestOfTheLineOfTheDirectory) {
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
        EXPECT_EQ(descriptionInLine(c.line, c.dirName), c.description) << c.line;
    }
}

TEST(DescriptionInLine, CutsTheDescriptionTo69) {
    const std::string description(100, 'x');
    EXPECT_EQ(descriptionInLine("UTILS " + description, "UTILS"), description.substr(0, 69));
}

}  // namespace
}  // namespace tarvex
