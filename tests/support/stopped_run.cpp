/*
 * Checks a stopped run by its exit code and by the start and end of its standard error, which each
 * failed check prints.
 */
#include "support/stopped_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/text_match.h"

namespace tarvex::testing {

void expectStoppedAndRestored(const RunResult& result, int number) {
    char runtimeError[32];
    // Padded to three digits: 5 gives "Runtime error 005 at ".
    std::snprintf(runtimeError, sizeof runtimeError, "Runtime error %03d at ", number);
    EXPECT_EQ(result.exitCode, number) << result.out << result.err;
    // Notices of the run (" * ...") may come before it.
    const std::size_t stop = result.err.find(runtimeError);
    // After notices, the two characters before the match must end a line.
    EXPECT_TRUE(stop == 0 || (stop != std::string::npos && result.err.compare(stop - 2, 2, "\r\n") == 0 &&
                              startsWith(result.err, " * ")))
        << result.err;
    EXPECT_TRUE(endsWith(result.err, restoredLine)) << result.err;
}

}  // namespace tarvex::testing
