#include "platform/failure_numbers.h"
#include "platform/run_end.h"

#include <cstdint>
#include <cstdlib>

#include "platform/failure_message.h"
#include "platform/host/run_end_steps.h"
#include "platform/text_file.h"
#include "platform/windows/console.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/run_undo.h"
#include "platform/windows/windows_api.h"

namespace tarvex {

namespace {

using win32::platform;

// The offset of the call instruction from the start of the program's
// image: the return address minus one, less the module base.
std::uint32_t locationOf(const void* callerAddress) {
    const auto base = reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr));
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(callerAddress) - 1 - base);
}

// A second end begun while one is under way (a failure while the recorded
// steps are undone) ends the process at once with the first end's code.
void endAtOnceIfStopping() {
    if (platform.stopping) std::_Exit(platform.exitCode);
}

[[noreturn]] void endProcess(int code) {
    platform.exitCode = code;
    std::exit(code);
}

}  // namespace

[[gnu::noinline]] void haltRun(int code) {
    endAtOnceIfStopping();
    flushText(console());
    if (pendingIoFailure().number != 0) failureStopAt(pendingIoFailure(), TARVEX_CALLER_ADDRESS());
    platform.stopping = true;
    platform.exitCode = code;
    if (code != 0) win32::undoRecordedSteps();
    endProcess(code);
}

void failureStopAt(const IoFailure& failure, const void* callerAddress) {
    endAtOnceIfStopping();
    const IoFailure stopped = failure;  // the console's own failure may be left pending below
    platform.stopping = true;
    platform.exitCode = stopped.number;
    flushText(console());
    win32::writeToStandardError(runtimeErrorLine(stopped.number, locationOf(callerAddress)) +
                                failureExplanation(stopped));
    win32::undoRecordedSteps();
    endProcess(stopped.number);
}

[[gnu::noinline]] void failureStop(const IoFailure& failure) { failureStopAt(failure, TARVEX_CALLER_ADDRESS()); }

[[gnu::noinline]] void failureStopWith(std::uint16_t number, const char* what) {
    failureStopAt(IoFailure{number, what, "", "", ""}, TARVEX_CALLER_ADDRESS());
}

void endInterruptedRun() {
    endAtOnceIfStopping();
    platform.stopping = true;
    platform.exitCode = interruptedExitCode;
    flushText(console());
    win32::undoRecordedSteps();
    endProcess(interruptedExitCode);
}

}  // namespace tarvex
