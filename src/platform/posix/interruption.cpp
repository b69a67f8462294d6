#include "platform/interruption.h"

#include <signal.h>

#include "platform/host/run_end_steps.h"
#include "platform/posix/platform_state.h"

namespace tarvex {

namespace {

void noteInterruption(int signalNumber) { posix::platform.interruptSignal = signalNumber; }

}  // namespace

void catchInterruptions() {
    struct sigaction action {};
    action.sa_handler = noteInterruption;
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    // Every signal that would end the process unseen, but for those of a
    // crash: after one of those the next run puts the database back.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                   SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void stopIfInterrupted() {
    const posix::PlatformState& state = posix::platform;
    if (state.interruptSignal != 0 && !state.ending.stopping && !state.undo.committed()) endInterruptedRun();
}

}  // namespace tarvex
