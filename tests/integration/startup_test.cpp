#include <gtest/gtest.h>

#include "support/scratch.h"

namespace tarvex::testing {
namespace {

TEST(Startup, NoArgumentsShowsBannerAndUsage) {
    Scratch scratch;
    const RunResult result = scratch.run({}, {.unsetEnv = {"MERROW"}});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, bannerBytes() + usageBytes());
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace tarvex::testing
