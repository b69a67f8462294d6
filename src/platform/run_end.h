#pragma once
// The ways a run ends: haltRun with an exit code of the program's choice,
// and the failure stop with a failure number.
#include <cstdint>

#include "platform/io_result.h"

namespace tarvex {

// Writes out the console and ends the process with `code`. A code other
// than 0 also undoes the steps recorded for an abnormal end
// (platform/run_undo.h).
[[noreturn]] void haltRun(int code);

// Ends the run with "Runtime error NNN at LOCATION." and the plain-words
// line of `failure` on standard error; the exit code is the number. The
// location is the caller's.
[[noreturn]] void failureStop(const IoFailure& failure);

// The failure stop for a failure that is not an I/O result (no memory
// left, a value out of its range), located at the caller.
[[noreturn]] void failureStopWith(std::uint16_t number, const char* what);

}  // namespace tarvex
