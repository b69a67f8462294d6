#pragma once
// Inside the platform layer: the ends of a run that the layer takes itself.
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

}  // namespace tarvex
