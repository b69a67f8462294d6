/*
 * Checks the parsing of numbers, security levels and flag letters for the run settings.
 * parseNumber tells failure apart from zero by an empty optional, parseLevel answers 0 for what it
 * does not accept, and applyFlagLetters changes the settings it is given and returns whether it
 * took the letters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "run/levels.h"
#include "shared/run_settings.h"

namespace tarvex {
namespace {

TEST(ParseNumber, Syntax) {
    // Blanks may lead but not follow, and a sign goes before the $. Hexadecimal is held to the
    // signed range as well, so $FFFF is refused and not read as -1. Leading zeros count towards
    // the eight digits: $00000010 is 16, one more zero fails.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"0", 0}, {"176", 176}, {"+176", 176}, {"-16", -16}, {"   64", 64},
        {"$B0", 176}, {"$b0", 176}, {"-$10", -16}, {"+$7FFF", 32767},
        {"32767", 32767}, {"-32768", -32768}, {"007", 7}, {"$00000010", 16},
        {"", std::nullopt}, {"   ", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
        {"$", std::nullopt}, {"-$", std::nullopt}, {"64 ", std::nullopt}, {"6 4", std::nullopt},
        {"\t64", std::nullopt}, {"$G", std::nullopt}, {"12a", std::nullopt}, {"$-1", std::nullopt},
        {"+-1", std::nullopt}, {"1.0", std::nullopt},
        // outside the signed 16-bit range
        {"32768", std::nullopt}, {"-32769", std::nullopt}, {"65536", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"$8000", std::nullopt}, {"$FFFF", std::nullopt},
        // more than eight hexadecimal digits
        {"$000000010", std::nullopt}, {"$0000000000B0", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<std::int16_t> number = parseNumber(text);
        EXPECT_EQ(number.has_value(), expected.has_value()) << '"' << text << '"';
        // Reading an empty optional is undefined, so the values are compared only when both are
        // there.
        if (number && expected) {
            EXPECT_EQ(*number, *expected) << '"' << text << '"';
        }
    }
}

TEST(ParseLevel, NumbersAndNames) {
    // Valid levels are the multiples of 16 from 16 to 192: 17 is no multiple, and 208 is one but
    // too high. A name may be shortened to its beginning in either case, so S gives 176, while
    // SYSOPS is too long and OP is no beginning. Blanks may lead a number but not a name.
    const std::pair<std::string, int> cases[] = {
        {"16", 16}, {"192", 192}, {"176", 176}, {"$B0", 176}, {"+176", 176}, {" 64", 64},
        {"0", 0}, {"15", 0}, {"17", 0}, {"200", 0}, {"208", 0}, {"-16", 0}, {"64 ", 0},
        {"32768", 0}, {"40000", 0}, {"$C0", 192}, {"$D0", 0},
        {"twit", 16}, {"TWIT", 16}, {"DISGRACE", 32}, {"LIMITED", 48}, {"NORMAL", 64},
        {"WORTHY", 80}, {"PRIVEL", 96}, {"FLAVORED", 112}, {"EXTRA", 128}, {"CLERK", 144},
        {"ASSTSYSOP", 160}, {"ASST", 160}, {"a", 160}, {"SYSOP", 176}, {"sysop", 176},
        {"SYS", 176}, {"S", 176}, {"H", 192}, {"hidden", 192}, {"n", 64},
        {"SYSOPS", 0}, {"SYSOP ", 0}, {" NORMAL", 0}, {"", 0}, {" ", 0}, {"Q", 0},
        {"OP", 0}, {"$", 0}, {"+", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseLevel(text), expected) << '"' << text << '"';
    }
}

// The attributes and cdromFlag are expected even when accepted is false, since letters before the
// bad one have taken effect by then.
struct FlagCase {
    std::string letters;
    bool strict;
    bool accepted;
    int attributes;
    bool cdromFlag;
};

TEST(ApplyFlagLetters, StrictAndNotStrict) {
    // The seven letters of the first case add up to 0xEF; 0x10 has no letter, and C sets a flag of
    // its own outside the attributes. Strict stops at the first unknown letter, otherwise it is
    // skipped: F G gives 0x01 strict and 0x81 not strict.
    const FlagCase cases[] = {
        {"fgsdnkp", true, true, 0xEF, false},
        {"F", true, true, 0x01, false},
        {"N", true, true, 0x02, false},
        {"K", true, true, 0x04, false},
        {"P", true, true, 0x08, false},
        {"S", true, true, 0x20, false},
        {"D", true, true, 0x40, false},
        {"G", true, true, 0x80, false},
        {"C", true, true, 0x00, true},
        {"c", false, true, 0x00, true},
        {"FF", true, true, 0x01, false},
        {"", true, true, 0x00, false},
        {"F-Z", false, true, 0x01, false},
        {"F-Z", true, false, 0x01, false},   // stops at the minus
        {"FX", true, false, 0x01, false},
        {"XG", true, false, 0x00, false},    // nothing after the bad letter
        {"XG", false, true, 0x80, false},
        {"F G", false, true, 0x81, false},
        {"F G", true, false, 0x01, false},
    };
    for (const FlagCase& c : cases) {
        // Letters only add bits, so settings kept from the case before would spoil the result.
        RunSettings settings;
        EXPECT_EQ(applyFlagLetters(settings, c.letters, c.strict), c.accepted)
            << '"' << c.letters << "\" strict " << c.strict;
        EXPECT_EQ(settings.attributes, c.attributes) << '"' << c.letters << "\" strict " << c.strict;
        EXPECT_EQ(settings.cdromFlag, c.cdromFlag) << '"' << c.letters << "\" strict " << c.strict;
    }
}

TEST(ApplyFlagLetters, OnlyAddsToWhatIsSet) {
    RunSettings settings;
    settings.attributes = 0x05;
    settings.cdromFlag = true;
    // 0x05 with the 0x80 of G makes 0x85; the F below finds its bit 0x01 already set and changes
    // nothing.
    EXPECT_TRUE(applyFlagLetters(settings, "g", true));
    EXPECT_EQ(settings.attributes, 0x85);
    EXPECT_TRUE(settings.cdromFlag);
    EXPECT_TRUE(applyFlagLetters(settings, "F", false));
    EXPECT_EQ(settings.attributes, 0x85);
}

}  // namespace
}  // namespace tarvex
