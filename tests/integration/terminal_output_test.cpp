// Names with escape sequences in them (a terminal title, a clear-screen),
// as a hostile tree can bring them: on a terminal they are shown, not
// obeyed; to a pipe the bytes go as they are.
#include <gtest/gtest.h>

#include <string>

#include "support/creation_output.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"

namespace tarvex::testing {
namespace {

struct ConsoleCase {
    const char* what;
    const char* locale;
    bool onTerminal;
    std::string listing;  // of the two areas, as the console gets it
};

// The areas' names as the program makes them from D:\A<ESC>[2J and
// D:\B<ESC>]0;X<BEL>: title-cased, bytes kept.
const std::string clearScreen = "A\x1B[2j";
const std::string setTitle = "B\x1B]0;x\x07";

void PrintTo(const ConsoleCase& console, std::ostream* out) { *out << console.what; }

class ControlCharactersOnTheConsole : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ControlCharactersOnTheConsole, AreShownOnlyOnATerminal) {
    SKIP_ON_WINDOWS("a pseudo-terminal");
    const ConsoleCase& console = GetParam();
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/A\x1B[2J/FILES.BBS", "");
    scratch.write("d/B\x1B]0;X\x07/FILES.BBS", "");
    const RunResult result = scratch.run(
        {"D:\\"}, {.extraEnv = {{"LC_ALL", console.locale}}, .stdoutOnTerminal = console.onTerminal});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\r\n" + console.listing +
                              " * Total of 2 new Areas.\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Consoles, ControlCharactersOnTheConsole,
    ::testing::Values(
        ConsoleCase{"Pipe", "C", false, newAreaListing({{1, clearScreen}, {2, setTitle}})},
        ConsoleCase{"PlainTerminal", "C", true, newAreaListing({{1, "A?[2j"}, {2, "B?]0;x?"}})},
        // └─ and ├ in UTF-8; ESC as ←, BEL as •.
        ConsoleCase{"Utf8Terminal", "C.UTF-8", true,
                    "   \xE2\x94\x94\xE2\x94\x80   1 - A\xE2\x86\x90[2j\r   \xE2\x94\x9C\r\n"
                    "   \xE2\x94\x94\xE2\x94\x80   2 - B\xE2\x86\x90]0;x\xE2\x80\xA2\r\n"}),
    [](const ::testing::TestParamInfo<ConsoleCase>& test) { return test.param.what; });

}  // namespace
}  // namespace tarvex::testing
