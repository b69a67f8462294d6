#include <gtest/gtest.h>

#include <string>

#include "run/path_argument.h"

namespace tarvex {
namespace {

struct PathCase {
    std::string value;  // upper-cased argument, ".." already resolved
    std::string startDir;
    std::string expected;
};

TEST(NormalisePathArgument, FromSubdirectoryAndRoot) {
    const PathCase cases[] = {
        {".", "E:\\WORK", "E:\\WORK"},
        {"\\CD", "E:\\WORK", "E:\\CD"},
        {"CD", "E:\\WORK", "E:\\WORK\\CD"},
        {"CD\\SUB\\", "E:\\WORK", "E:\\WORK\\CD\\SUB"},
        {"X", "E:\\WORK", "X"},
        {"D:\\CDROM\\", "E:\\WORK", "D:\\CDROM"},
        {"D:\\CDROM", "E:\\WORK", "D:\\CDROM"},
        {"D:CDROM", "E:\\WORK", "D:CDROM"},
        {"D:", "E:\\WORK", "D:"},
        {"D:\\", "E:\\WORK", "D:"},
        {"\\", "E:\\WORK", "E:"},
        {"", "E:\\WORK", ""},
        {".", "E:\\", "E:"},
        {"CD", "E:\\", "E:\\CD"},
        {"\\CD", "E:\\", "E:\\CD"},
        {"X", "E:\\", "X"},
        // ".." as resolved by the caller: the parent, or empty at a root
        {"E:\\WORK", "E:\\WORK\\SUB", "E:\\WORK"},
        {"E:\\", "E:\\WORK", "E:"},
        // a leading backslash wins over the relative rule
        {"\\\\", "E:\\WORK", "E:\\"},
        // only one trailing backslash is dropped
        {"CD\\\\", "E:\\WORK", "E:\\WORK\\CD\\"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(normalisePathArgument(c.value, c.startDir), c.expected)
            << '"' << c.value << "\" from " << c.startDir;
    }
}

TEST(NormalisePathArgument, CutTo255BeforeTheTrailingBackslashIsDropped) {
    const std::string startDir = "E:\\" + std::string(200, 'A');
    const std::string name(60, 'B');
    const std::string full = startDir + "\\" + name;  // 264 characters
    EXPECT_EQ(normalisePathArgument(name, startDir), full.substr(0, 255));

    // the cut leaves a backslash at the end, which is then dropped
    const std::string value = std::string(251, 'C') + "\\D";  // "E:\" in front: 256 characters
    EXPECT_EQ(normalisePathArgument(value, "E:\\"), "E:\\" + std::string(251, 'C'));
}

}  // namespace
}  // namespace tarvex
