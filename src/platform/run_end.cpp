// The ways a run ends, the same on every host: what is written out, what
// is taken back and in which order.
#include "platform/run_end.h"

#include <cstdlib>

#include "platform/code_page_437.h"
#include "platform/failure_message.h"
#include "platform/failure_numbers.h"
#include "platform/host/run_end_steps.h"
#include "platform/text_file.h"

namespace tarvex {

namespace {

// A second end begun while one is under way (a failure while the recorded
// steps are undone) ends the process at once with the first end's code.
void endAtOnceIfStopping() {
    if (host::runEnding().stopping) std::_Exit(host::runEnding().exitCode);
}

void beginEnd(int code) {
    host::runEnding().stopping = true;
    host::runEnding().exitCode = code;
}

}  // namespace

[[gnu::noinline]] void haltRun(int code) {
    endAtOnceIfStopping();
    flushText(console());
    host::flushHeldWrites(true);
    if (pendingIoFailure().number != 0) failureStopAt(pendingIoFailure(), TARVEX_CALLER_ADDRESS());
    beginEnd(code);
    if (code != 0) host::undoRecordedSteps();
    host::endProcess(code);
}

void failureStopAt(const IoFailure& failure, const void* callerAddress) {
    endAtOnceIfStopping();
    const IoFailure stopped = failure;  // the console's own failure may be left pending below
    beginEnd(stopped.number);
    flushText(console());
    IoFailure shown = stopped;
    if (console().consoleInUtf8) shown.dosPath = utf8FromCp437(shown.dosPath);
    host::writeFailureLines(runtimeErrorLine(stopped.number, host::callLocationOf(callerAddress)) +
                            failureExplanation(shown));
    host::flushHeldWrites(false);
    host::undoRecordedSteps();
    host::endProcess(stopped.number);
}

[[gnu::noinline]] void failureStop(const IoFailure& failure) { failureStopAt(failure, TARVEX_CALLER_ADDRESS()); }

[[gnu::noinline]] void failureStopWith(std::uint16_t number, const char* what) {
    failureStopAt(IoFailure{number, what, "", "", ""}, TARVEX_CALLER_ADDRESS());
}

void endInterruptedRun() {
    endAtOnceIfStopping();
    beginEnd(interruptedExitCode);
    flushText(console());
    host::flushHeldWrites(false);
    host::undoRecordedSteps();
    host::endProcess(interruptedExitCode);
}

}  // namespace tarvex
