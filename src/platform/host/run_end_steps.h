#pragma once
// Inside the platform layer: the ends of a run that the layer takes itself,
// and what a host provides for every end of a run (platform/run_end.h),
// whose steps and order are written once (run_end.cpp).
#include <cstdint>
#include <string>

#include "platform/io_result.h"

// The address that the current function returns to, for naming the place
// of a failure stop.
#if defined(_MSC_VER)
#include <intrin.h>
#define TARVEX_CALLER_ADDRESS() _ReturnAddress()
#else
#define TARVEX_CALLER_ADDRESS() __builtin_return_address(0)
#endif

namespace tarvex {

// The failure stop, located at the call that returns to `callerAddress`.
[[noreturn]] void failureStopAt(const IoFailure& failure, const void* callerAddress);

// The end of a run that the user interrupted: the console written out, the
// recorded steps undone, exit code 255, no message.
[[noreturn]] void endInterruptedRun();

namespace host {

// Whether an end of the run has begun, and its exit code. Kept in the
// host's state record, so that starting the layer resets it.
struct RunEnding {
    bool stopping = false;  // a way of ending the run has begun
    int exitCode = 0;       // the code of the end that has begun
};
RunEnding& runEnding();

// The offset of the call that returns to `callerAddress` (its address
// minus one) in the program file, for the failure stop's location.
std::uint32_t callLocationOf(const void* callerAddress);

// Makes the writes that the host still holds back for the record files.
// With `reportFailures` a failure is left pending; otherwise the run is
// stopping anyway, and a failure is passed over.
void flushHeldWrites(bool reportFailures);

// Writes the lines of the failure stop (in the console's character set)
// to standard error; a failure is passed over.
void writeFailureLines(const std::string& text);

// Takes back the recorded steps of the run (platform/run_undo.h).
void undoRecordedSteps();

// Ends the process with `code`.
[[noreturn]] void endProcess(int code);

}  // namespace host

}  // namespace tarvex
