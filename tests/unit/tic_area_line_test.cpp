/*
 * Checks parseTicAreaLine on whole lines: accepted ones yield a path ending in a backslash and a
 * tag, empty if nothing follows the path; others yield an empty optional.
 */
#include <gtest/gtest.h>

#include "create/tic_area_line.h"

namespace tarvex {
namespace {

struct LineCase {
    const char* line;  // upper-cased
    const char* path;
    const char* tag;
};

TEST(TicAreaLine, SplitsPathAndTag) {
    // Runs of blanks count as one separator, and text after the tag is dropped, as with UTILITY
    // PROGRAMS.
    const LineCase cases[] = {
        {"AREA D:\\FILES\\UTIL UTIL_TAG UTILITY PROGRAMS", "D:\\FILES\\UTIL\\", "UTIL_TAG"},
        {"AREA    D:\\FILES\\UTIL\\    TAG", "D:\\FILES\\UTIL\\", "TAG"},
        {"AREA D:\\FILES\\UTIL", "D:\\FILES\\UTIL\\", ""},
        {"AREA D:\\FILES\\UTIL   ", "D:\\FILES\\UTIL\\", ""},
        {"AREA \\FILES\\UTIL TAG", "\\FILES\\UTIL\\", "TAG"},
        // Blanks only: the path is the backslash alone.
        {"AREA ", "\\", ""},
        {"AREA    ", "\\", ""},
        // A tab is no separator.
        {"AREA D:\\A\tTAG", "D:\\A\tTAG\\", ""},
    };
    for (const LineCase& c : cases) {
        const std::optional<TicAreaLine> area = parseTicAreaLine(c.line);
        // Stops the test here, since dereferencing an empty optional below would be undefined.
        ASSERT_TRUE(area.has_value()) << c.line;
        EXPECT_EQ(area->path, c.path) << c.line;
        EXPECT_EQ(area->tag, c.tag) << c.line;
    }
}

TEST(TicAreaLine, OnlyAreaAndOneBlankAtTheStartMakeAnAreaLine) {
    // Bare AREA is refused although AREA with one blank is accepted above.
    for (const char* line : {"", "AREA", "AREAS D:\\FILES TAG", " AREA D:\\FILES TAG", "AREA\tD:\\FILES",
                             "; AREA D:\\FILES TAG", "NAREA D:\\X Y"}) {
        EXPECT_FALSE(parseTicAreaLine(line).has_value()) << line;
    }
}

}  // namespace
}  // namespace tarvex
