// The failure stop and the interruption: their messages on standard error
// and their exit codes.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/failure_message.h"
#include "platform/failure_numbers.h"
#include "platform/io_result.h"
#include "platform/run_end.h"
#include "platform/text_file.h"
#include "platform_layer_fixture.h"

namespace tarvex {
namespace {

using testing::PlatformLayer;

// Both numbers are padded with zeros: 5 becomes 005 and 0x1a2b becomes 00001A2B.
TEST(FailureMessage, NumberInThreeDigitsLocationInEightHexDigits) {
    EXPECT_EQ(runtimeErrorLine(5, 0x1a2b), "Runtime error 005 at 00001A2B.\r\n");
    EXPECT_EQ(runtimeErrorLine(201, 0xDEADBEEF), "Runtime error 201 at DEADBEEF.\r\n");
}

TEST(FailureMessage, PlainWordsNameOperationPathsAndReason) {
    EXPECT_EQ(failureExplanation({5, "create", "C:\\BBS\\SYSFILE.IDX", "/srv/bbs/SysFile.Idx",
                                  "Permission denied"}),
              "tarvex could not create C:\\BBS\\SYSFILE.IDX (host path /srv/bbs/SysFile.Idx): "
              "Permission denied\r\n");
    // An empty host path drops the parentheses, and an empty reason is filled in from the number,
    // here 101.
    EXPECT_EQ(failureExplanation({101, "write to", "standard output", "", ""}),
              "tarvex could not write to standard output: the write was incomplete (is the disk full?)\r\n");
    // With no DOS path either, the operation stands alone before the colon.
    EXPECT_EQ(failureExplanation({203, "allocate memory", "", "", ""}),
              "tarvex could not allocate memory: no memory left\r\n");
}

class RunEnd : public PlatformLayer {};

TEST_F(RunEnd, CheckStopsWithThePendingNumber) {
    start("c");
    // The block runs in a child process, so neither the stop nor the pending result reaches this
    // one. The pattern spans all of standard error, so the console text must not show up there;
    // the location may be any eight hex digits.
    EXPECT_EXIT(
        {
            writeText(console(), "before the stop");
            setIoResult({5, "create", "C:\\X", host("c/X"), "Permission denied"});
            setIoResult({2, "open", "C:\\Y", "", ""});  // the first failure wins
            checkIoResult();
        },
        ::testing::ExitedWithCode(5),
        "^Runtime error 005 at [0-9A-F]{8}\\.\r\ntarvex could not create C:\\\\X \\(host path .*/c/X\\): "
        "Permission denied\r\n$");
}

TEST_F(RunEnd, NothingPendingMeansNoStop) {
    start("c");
    // Runs in the test process itself, where a stop would end the whole test program.
    checkIoResult();
    EXPECT_EQ(takeIoResult(), 0);
}

TEST_F(RunEnd, FailureStopWithItsOwnNumber) {
    start("c");
    // Needs no pending result: number and operation come from the call, and with no path given the
    // message names none.
    EXPECT_EXIT(failureStopWith(rangeFailure, "store the area number"), ::testing::ExitedWithCode(201),
                "^Runtime error 201 at [0-9A-F]{8}\\.\r\ntarvex could not store the area number: "
                "a value is out of its range\r\n$");
}

TEST_F(RunEnd, HaltRunEndsWithItsCodeAndNoMessage) {
    start("c");
    // The empty pattern holds for code 1 as well: a nonzero end by haltRun prints nothing on
    // standard error.
    EXPECT_EXIT(haltRun(1), ::testing::ExitedWithCode(1), "^$");
    EXPECT_EXIT(haltRun(0), ::testing::ExitedWithCode(0), "^$");
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;  // its allocator never calls the new handler
#elif defined(__has_feature)
constexpr bool underAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool underAddressSanitizer = false;
#endif

TEST_F(RunEnd, MemoryRunningOutIsTheFailureStop203) {
    if (underAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator reports the failure itself";
    start("c");
    // A request of 2 to the power of 60 bytes is beyond what the system can grant, so it fails at
    // once without using up memory. The volatile write keeps the allocation from being optimised
    // away. The pattern has no end mark, so the words after the first line are left open.
    EXPECT_EXIT(
        {
            const std::size_t tooMuch = std::size_t{1} << 60;
            volatile char* lost = new char[tooMuch];
            lost[0] = 0;
        },
        ::testing::ExitedWithCode(203), "^Runtime error 203 at [0-9A-F]{8}\\.\r\n");
}

// The signal itself does not end the run; the next call into the layer does, with 255. Each block
// ends in _Exit(0), so an interruption that goes unnoticed shows as code 0.
TEST_F(RunEnd, InterruptionsEndTheRunWith255AtTheNextSafePoint) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        start("c");
        EXPECT_EXIT(
            {
                std::raise(signalNumber);
                takeIoResult();
                std::_Exit(0);  // not reached
            },
            ::testing::ExitedWithCode(255), "^$")
            << signalNumber;
        // The same signal, now noticed by a write to the console instead of by takeIoResult; the
        // signal is raised in the child, so the test process is not hit.
        EXPECT_EXIT(
            {
                std::raise(signalNumber);
                writeText(console(), "x");
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(255), "^$")
            << signalNumber;
    }
}

}  // namespace
}  // namespace tarvex
