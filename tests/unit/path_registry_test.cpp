/*
 * Checks a set of path keys whose one call both asks and adds: findOrAdd returns true for a key
 * already there, and otherwise stores it and returns false. The order of calls in a case therefore
 * matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "shared/path_registry.h"

namespace tarvex {
namespace {

TEST(PathRegistry, FindsWhatWasAddedAndAddsWhatIsNew) {
    PathRegistry registry;
    EXPECT_FALSE(registry.findOrAdd("C:\\FILES\\"));
    EXPECT_TRUE(registry.findOrAdd("C:\\FILES\\"));
    EXPECT_FALSE(registry.findOrAdd("C:\\FILES")) << "without the backslash it is another key";
    EXPECT_FALSE(registry.findOrAdd("c:\\files\\")) << "letter case counts";
    EXPECT_TRUE(registry.findOrAdd("C:\\FILES"));
}

TEST(PathRegistry, ClearForgetsEveryKey) {
    PathRegistry registry;
    registry.findOrAdd("A\\");
    registry.clear();
    EXPECT_FALSE(registry.findOrAdd("A\\"));
}

TEST(PathRegistry, LongKeysAreStoredWhole) {
    // The stem alone is 90 characters, so a registry that cut its keys at 79 would take the second
    // for the first.
    const std::string stem(90, 'D');
    PathRegistry registry;
    EXPECT_FALSE(registry.findOrAdd(stem + "ONE\\"));
    EXPECT_FALSE(registry.findOrAdd(stem + "TWO\\")) << "keys equal in their first 79 characters differ";
    EXPECT_TRUE(registry.findOrAdd(stem + "ONE\\"));
}

TEST(PathRegistry, KeysAreBytesNotText) {
    PathRegistry registry;
    // The explicit length keeps the zero byte and the B; from the bare literal the string would
    // end at A and equal the next key.
    EXPECT_FALSE(registry.findOrAdd(std::string("A\0B", 3)));
    EXPECT_FALSE(registry.findOrAdd("A"));
    EXPECT_FALSE(registry.findOrAdd("\x8E\\"));
    EXPECT_TRUE(registry.findOrAdd(std::string("A\0B", 3)));
}

}  // namespace
}  // namespace tarvex
