// The arguments, the environment and the program path as the program sees
// them: DOS words of the command tail, host paths in DOS form.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/process.h"
#include "platform_layer_fixture.h"

namespace tarvex {
namespace {

using testing::PlatformLayer;

class Process : public PlatformLayer {
protected:
    std::vector<std::string> arguments() const {
        std::vector<std::string> words;
        for (int n = 1; n <= argumentCount(); ++n) words.push_back(argument(n));
        return words;
    }
};

TEST_F(Process, ArgumentsAreTheWordsOfTheCommandTail) {
    mapDrive('D', "d");
    start("c", {"D:\\CD   ", "", "  LABEL", "two words", "tab\there\x01" "x", "a\xE9"});
    EXPECT_EQ(arguments(),
              (std::vector<std::string>{"D:\\CD", "LABEL", "two", "words", "tab", "here", "x", "a\xE9"}));
    EXPECT_EQ(argument(0), programPath());
    EXPECT_EQ(argument(9), "");
}

TEST_F(Process, NoArgumentsAtAll) {
    start("c", {"", " \t "});
    EXPECT_EQ(argumentCount(), 0);
}

TEST_F(Process, HostPathArgumentsAreHandedOverInDosForm) {
    mapDrive('D', "d");
    start("c", {host("d/Cd/Sub"), host("c/BBS/"), "/nowhere/x", "C:/keep", std::string(300, 'x')});
    EXPECT_EQ(arguments(), (std::vector<std::string>{"D:\\Cd\\Sub", "C:\\BBS\\", "/nowhere/x", "C:/keep",
                                                     std::string(255, 'x')}));
}

TEST_F(Process, EnvironmentValueByUpperCasedName) {
    start("c");
    ::setenv("MERROW", "C:\\BBS", 1);
    EXPECT_EQ(environmentValue("merrow"), "C:\\BBS");
    ::setenv("MERROW", host("c/Bbs").c_str(), 1);
    EXPECT_EQ(environmentValue("MERROW"), "C:\\Bbs");
    ::setenv("MERROW", std::string(300, 'y').c_str(), 1);
    EXPECT_EQ(environmentValue("MERROW"), std::string(255, 'y'));
    ::setenv("MERROW", "", 1);
    EXPECT_EQ(environmentValue("MERROW"), "");
    ::unsetenv("MERROW");
    ::setenv("MERROWX", "other", 1);
    EXPECT_EQ(environmentValue("MERROW"), "");
    ::unsetenv("MERROWX");
}

TEST_F(Process, ProgramPathIsTheExecutableInDosForm) {
    start("c");
    // C: is root()/c here, which does not hold the test program; with C:
    // at the host root every host path is on C:.
    EXPECT_EQ(programPath(), "");
    ::unsetenv("TARVEX_DRIVE_C");
    start("c");
    const std::string path = programPath();
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.substr(0, 3), "C:\\");
    EXPECT_EQ(path.find('/'), std::string::npos);
}

}  // namespace
}  // namespace tarvex
