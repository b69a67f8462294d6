#include <gtest/gtest.h>

#include <cstdint>

#include "areadb/area_number_rounding.h"

namespace tarvex {
namespace {

// The number the first new area gets: one above the rounded last number.
std::int32_t firstNewArea(std::int32_t last, std::uint8_t numbering) {
    return roundedAreaNumber(last, numbering) + 1;
}

constexpr std::uint8_t f0 = 1, f1 = 2, f00 = 3, f01 = 4;

TEST(AreaNumberRounding, GivesTheFirstNewNumberOfEachOption) {
    struct Case {
        std::int32_t last;
        std::int32_t f0, f1, f00, f01;
    };
    const Case cases[] = {
        {0, 10, 11, 100, 101},     {5, 10, 11, 100, 101},     {9, 10, 11, 100, 101},
        {10, 20, 21, 100, 101},    {20, 30, 31, 100, 101},    {37, 40, 41, 100, 101},
        {99, 100, 101, 100, 101},  {100, 110, 111, 200, 201}, {150, 160, 161, 200, 201},
        {-1, 0, 1, 0, 1},          {1, 10, 11, 100, 101},     {199, 200, 201, 200, 201},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstNewArea(c.last, f0), c.f0) << "F0 after " << c.last;
        EXPECT_EQ(firstNewArea(c.last, f1), c.f1) << "F1 after " << c.last;
        EXPECT_EQ(firstNewArea(c.last, f00), c.f00) << "F00 after " << c.last;
        EXPECT_EQ(firstNewArea(c.last, f01), c.f01) << "F01 after " << c.last;
    }
}

TEST(AreaNumberRounding, MovesNegativeNumbersTowardZero) {
    EXPECT_EQ(roundedAreaNumber(-15, f0), -1);  // -14, -5, 0, 0, -1: the first new area is 0
    EXPECT_EQ(firstNewArea(-25, f0), -10);
    EXPECT_EQ(firstNewArea(-25, f1), -9);
    EXPECT_EQ(firstNewArea(-15, f1), 1);
    EXPECT_EQ(firstNewArea(-150, f00), 0);
    EXPECT_EQ(firstNewArea(-250, f00), -100);
    EXPECT_EQ(firstNewArea(-250, f01), -99);
    EXPECT_EQ(firstNewArea(-32768, f0), -32750);
    EXPECT_EQ(firstNewArea(-32768, f00), -32600);
}

TEST(AreaNumberRounding, NoNumberingLeavesTheNumber) {
    for (const std::int32_t last : {-25, 0, 37, 32767}) EXPECT_EQ(roundedAreaNumber(last, 0), last);
}

// The rounding itself does not refuse a start past the last area number
// that a record can hold; the area that would get it is refused.
TEST(AreaNumberRounding, RoundsPastTheHighestAreaNumberWithoutWrapping) {
    EXPECT_EQ(firstNewArea(32761, f0), 32770);
    EXPECT_EQ(firstNewArea(32760, f0), 32770);
    EXPECT_EQ(firstNewArea(32759, f0), 32760);
    EXPECT_EQ(firstNewArea(32699, f00), 32700);
    EXPECT_EQ(firstNewArea(32700, f00), 32800);
    EXPECT_EQ(firstNewArea(32767, f01), 32801);
    EXPECT_EQ(firstNewArea(32766, f1), 32771);
    EXPECT_GT(roundedAreaNumber(INT32_MAX - 5, f01), highestAreaNumber);
    EXPECT_EQ(roundedAreaNumber(INT32_MAX, f01), INT32_MAX);
}

}  // namespace
}  // namespace tarvex
