/*
 * Checks how a list number becomes a short suffix and how the name given for a list becomes a
 * path.
 */
#include <gtest/gtest.h>

#include "create/file_lists.h"
#include "shared/run_state.h"

namespace tarvex {
namespace {

TEST(ListNumberSuffix, KeepsTheLastThreeDigits) {
    // Short numbers are not padded, while cut ones keep their zeros: 1007 gives 007.
    const std::pair<std::int32_t, const char*> cases[] = {
        {5, "5"},     {42, "42"},     {100, "100"},   {999, "999"},
        {1007, "007"}, {1234, "234"}, {2000, "000"}, {32767, "767"}};
    for (const auto& [number, suffix] : cases) EXPECT_EQ(listNumberSuffix(number), suffix) << number;
}

TEST(ResolveListTarget, PutsStartDirInFrontOfNamesWithoutDrive) {
    struct Case {
        const char* startDir;
        const char* name;
        const char* path;
    };
    // A leading backslash takes only the drive from startDir, and a name with a drive stays as it
    // is. A root startDir already ends in a backslash, so none is added.
    const Case cases[] = {
        {"C:\\WORK", "LISTS\\FILES.7", "C:\\WORK\\LISTS\\FILES.7"},
        {"C:\\WORK", "\\LISTS\\FILES.7", "C:\\LISTS\\FILES.7"},
        {"C:\\WORK", "E:\\LISTS\\FILES.7", "E:\\LISTS\\FILES.7"},
        {"C:\\WORK", "E:LISTS\\FILES.7", "E:LISTS\\FILES.7"},
        {"C:\\", "LISTS\\FILES.7", "C:\\LISTS\\FILES.7"},
        {"C:\\", "\\LISTS\\FILES.7", "C:\\LISTS\\FILES.7"},
    };
    static RunState run;
    for (const Case& c : cases) {
        run.startDir = c.startDir;
        EXPECT_EQ(resolveListTarget(run, c.name), c.path) << c.startDir << " " << c.name;
    }
}

}  // namespace
}  // namespace tarvex
