/*
 * Checks upperCase on letters that change and on bytes that must come back unchanged, such as
 * 0xA0.
 */
#include <gtest/gtest.h>

#include "platform/upper_case.h"

namespace tarvex {
namespace {

TEST(UpperCase, MapsAsciiAndTheEightAccentedLetters) {
    const std::pair<unsigned char, unsigned char> cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {0x84, 0x8E}, {0x81, 0x9A},
        {0x94, 0x99}, {0x86, 0x8F}, {0x91, 0x92}, {0x82, 0x90}, {0xA4, 0xA5},
        {0x87, 0x80}, {0xA0, 0xA0}, {0x8E, 0x8E}, {0xFF, 0xFF}, {0x00, 0x00}};
    for (const auto& [in, out] : cases) {
        // Where char is signed, 0x8E would compare as -114 without the cast back.
        EXPECT_EQ(static_cast<unsigned char>(upperCase(static_cast<char>(in))), out)
            << "byte " << int(in);
    }
}

}  // namespace
}  // namespace tarvex
