/*
 * Runs byte strings through shownOnTerminal, with its UTF-8 flag off or on, and compares whole
 * results, so bytes that must survive are checked too.
 */
#include "platform/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvex {
namespace {

struct Shown {
    std::string bytes;
    bool utf8;
    std::string expected;
};

TEST(TerminalText, ControlCharactersButCrAndLfAreShown) {
    // The NUL case passes its length, 4, because a string built from the bare literal would be
    // empty.
    const Shown cases[] = {
        {"a\tb\r\n", false, "a?b\r\n"},
        {"\x1B[2J\x7F", false, "?[2J?"},
        {"\x9B\x84", false, "\x9B\x84"},  // code-page-437 letters, not controls
        {std::string("\0\x07\r\n", 4), true, " \xE2\x80\xA2\r\n"},
        {"\x1B\x7F", true, "\xE2\x86\x90\xE2\x8C\x82"},
        {"\xC2\x9B" "2J \xC2\xA0\xC3\xA9", true, "?2J \xC2\xA0\xC3\xA9"},  // a C1 CSI; NBSP and é stay
    };
    for (const Shown& shown : cases) {
        EXPECT_EQ(shownOnTerminal(shown.bytes, shown.utf8), shown.expected) << shown.bytes;
    }
}

}  // namespace
}  // namespace tarvex
