/*
 * Compares the CSV and JSON forms of short texts with the exact output expected, from tables of
 * input and result.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/script_text.h"

namespace tarvex {
namespace {

// A comma, a quote, a line break or a blank at either end calls for quotes, and a quote inside is
// doubled. Backslashes and inner blanks do not.
TEST(ScriptText, CsvFieldsAreQuotedOnlyWhereTheyMustBe) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Games", "Games"},
        {"C:\\FILES\\", "C:\\FILES\\"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"in side", "in side"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(csvField(text), field) << text;
}

TEST(ScriptText, JsonStringsEscapeQuotesBackslashesAndControlCharacters) {
    // The text with the zero byte is given its length of 4, as it would otherwise end at that
    // byte. 7F is escaped too, while UTF-8 passes unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"C:\\FILES\\", "\"C:\\\\FILES\\\\\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"\r\n\t\b\f", "\"\\r\\n\\t\\b\\f\""},
        {std::string("\x00\x1B\x1F\x7F", 4), "\"\\u0000\\u001b\\u001f\\u007f\""},
        {"Caf\xC3\xA9 \xE2\x94\x94", "\"Caf\xC3\xA9 \xE2\x94\x94\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(jsonString(text), json) << text;
}

}  // namespace
}  // namespace tarvex
