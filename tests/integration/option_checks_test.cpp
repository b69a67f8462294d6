/*
 * Runs the program with list, upload and look options that are refused, or that just pass, and
 * compares what it prints. A refused option must give exit code 1, one message after the banner
 * and an empty system directory. Directories whose full path sits exactly at a limit or one
 * character past it show where each limit lies. The remaining tests let accepted values run
 * through to a finished scan, one of them down to the bytes stored in the new area's record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/new_area_fields.h"
#include "support/scratch.h"

namespace tarvex::testing {
namespace {

// Directory names under C:\ whose full form "C:\name\" has `length`
// characters.
std::string nameForLength(std::size_t length, char letter) { return std::string(length - 4, letter); }

struct CheckCase {
    std::vector<std::string> commands;  // after the [Path] "."
    // The one line expected after the banner, without its line end.
    std::string message;
};

TEST(OptionChecks, MessagesWithTheirValues) {
    // Lengths count the drive, both backslashes and the name: 30 gives 26 letters, as 3 + 26 + 1 =
    // 30. COPYFBBS and CREATEFBBS accept 30 and refuse 31; UPLOAD accepts 39 and refuses 40.
    const std::string dir30 = nameForLength(30, 'L');
    const std::string dir31 = nameForLength(31, 'M');
    const std::string dir39 = nameForLength(39, 'U');
    const std::string dir40 = nameForLength(40, 'V');
    // Never created, so a path both missing and too long must be reported as Invalid: existence is
    // tested before length.
    const std::string missing31 = nameForLength(31, 'Q');
    // A passing value prints nothing of its own, so those cases add a later option that fails and
    // expect its message. The LOOK messages show the name in upper case and have no leading " * ".
    const CheckCase cases[] = {
        {{"COPYFBBS", "C:\\Nope"}, " * Invalid COPYFBBS (C:\\Nope\\)"},
        {{"COPYFBBS", "C:\\Nope\\"}, " * Invalid COPYFBBS (C:\\Nope\\)"},
        {{"COPYFBBS", "C:\\" + dir31}, " * Too long COPYFBBS (C:\\" + dir31 + "\\)"},
        {{"COPYFBBS", "C:\\" + missing31}, " * Invalid COPYFBBS (C:\\" + missing31 + "\\)"},
        {{"CREATEFBBS", "nope"}, " * Invalid CREATEFBBS (nope\\)"},
        {{"CREATEFBBS", "C:\\" + missing31}, " * Invalid CREATEFBBS (C:\\" + missing31 + "\\)"},
        {{"CREATEFBBS", "C:\\" + dir31 + "\\"}, " * Too long CREATEFBBS (C:\\" + dir31 + "\\)"},
        {{"UPLOAD", "C:\\Nope"}, " * Invalid UPLOAD (C:\\Nope\\)"},
        {{"UPLOAD", "C:\\" + dir40}, " * Too long UPLOAD (C:\\" + dir40 + "\\)"},
        {{"UPLOAD", std::string(255, 'W')}, " * Invalid UPLOAD (" + std::string(255, 'W') + ")"},
        {{"LOOK", "a\\b"}, "Invalid LOOK (A\\B)"},
        {{"LOOK", "\\"}, "Invalid LOOK (\\)"},
        {{"LOOK", "sub/file.bbs"}, "Invalid LOOK (SUB/FILE.BBS)"},
        // the limits themselves pass: the next check shows it
        {{"COPYFBBS", "C:\\" + dir30, "CREATEFBBS", "C:\\Nope"}, " * Invalid CREATEFBBS (C:\\Nope\\)"},
        {{"CREATEFBBS", "C:\\" + dir30 + "\\", "UPLOAD", "C:\\Nope"}, " * Invalid UPLOAD (C:\\Nope\\)"},
        {{"UPLOAD", "C:\\" + dir39, "LOOK", "x\\y"}, "Invalid LOOK (X\\Y)"},
        {{"COPYFBBS", "lists", "LOOK", "x\\y"}, "Invalid LOOK (X\\Y)"},  // relative to C:\WORK
        // only the first failure, in the order COPYFBBS, CREATEFBBS, UPLOAD, LOOK
        {{"LOOK", "x\\y", "UPLOAD", "C:\\Nope", "CREATEFBBS", "C:\\Bad", "COPYFBBS", "C:\\Worse"},
         " * Invalid COPYFBBS (C:\\Worse\\)"},
        {{"LOOK", "x\\y", "UPLOAD", "C:\\Nope", "CREATEFBBS", "C:\\Bad"}, " * Invalid CREATEFBBS (C:\\Bad\\)"},
        {{"LOOK", "x\\y", "UPLOAD", "C:\\Nope"}, " * Invalid UPLOAD (C:\\Nope\\)"},
    };
    for (const CheckCase& c : cases) {
        Scratch scratch;
        for (const std::string& dir : {dir30, dir31, dir39, dir40}) scratch.makeDirs("c/" + dir);
        // Lets the relative value "lists" pass, so that its case reaches the LOOK failure.
        scratch.makeDirs("c/WORK/LISTS");
        std::vector<std::string> arguments = {"."};
        arguments.insert(arguments.end(), c.commands.begin(), c.commands.end());
        const RunResult result = scratch.run(arguments);
        EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(c.commands);
        EXPECT_EQ(result.out, bannerBytes() + crlf({c.message})) << ::testing::PrintToString(c.commands);
        EXPECT_EQ(result.err, "") << ::testing::PrintToString(c.commands);
        // The refusal comes before any database file is created.
        EXPECT_TRUE(scratch.list("c/BBS").empty()) << ::testing::PrintToString(c.commands);
    }
}

TEST(OptionChecks, AnUploadOf39CharactersReachesNewAreasWithItsNul) {
    Scratch scratch;
    const std::string dir39 = nameForLength(39, 'U');
    scratch.makeDirs("c/" + dir39);
    scratch.addDrive('D', "d");
    scratch.write("d/GAMES/FILES.BBS", "DOOM.ZIP  Doom\r\n");
    const RunResult result = scratch.run({"D:", "-Q", "UPLOAD", "c:\\" + dir39});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    // 3 + 35 + 1 = 39 characters plus the NUL make 40 bytes; the drive letter stays in lower case
    // as given.
    EXPECT_EQ(newAreaSettings(scratch).uploadPathField, "c:\\" + dir39 + "\\" + std::string(1, '\0'));
}

TEST(OptionChecks, TheDefaultAndALowerCaseListNamePass) {
    // The element types are spelled out because a bare {} gives the loop no type to deduce.
    for (const std::vector<std::string>& commands :
         {std::vector<std::string>{}, std::vector<std::string>{"LOOK", "files.lst"}}) {
        Scratch scratch;
        std::vector<std::string> arguments = {"."};
        arguments.insert(arguments.end(), commands.begin(), commands.end());
        const RunResult result = scratch.run(arguments);
        EXPECT_EQ(result.exitCode, 0) << ::testing::PrintToString(commands);
        EXPECT_EQ(result.out, bannerBytes() + crlf({" * Creating new areas from C:\\WORK",
                                                    " * Total of 0 new Areas."}))
            << ::testing::PrintToString(commands);
    }
}

}  // namespace
}  // namespace tarvex::testing
