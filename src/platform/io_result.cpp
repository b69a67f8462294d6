/*
 * Keeps the first failure of an operation until it is taken or ends the run; both ways first let a
 * noted interruption end the run.
 */
#include "platform/io_result.h"

#include "platform/host/portable_state.h"
#include "platform/host/run_end_steps.h"
#include "platform/interruption.h"

namespace tarvex {

namespace {

IoFailure& pending = host::portable.pending;

}  // namespace

void setIoResult(const IoFailure& failure) {
    if (pending.number == 0) pending = failure;
}

std::uint16_t takeIoResult() {
    stopIfInterrupted();
    const std::uint16_t number = pending.number;
    pending = IoFailure{};
    return number;
}

// Inlined, the function would have no return address of its own, and the stop would name the wrong
// place.
[[gnu::noinline]] void checkIoResult() {
    stopIfInterrupted();
    if (pending.number != 0) failureStopAt(pending, TARVEX_CALLER_ADDRESS());
}

const IoFailure& pendingIoFailure() { return pending; }

}  // namespace tarvex
