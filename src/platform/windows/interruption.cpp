// Ctrl-C and Ctrl-Break at the console, and the console window being
// closed, end the run like an interruption: the handler, which the system
// runs on a thread of its own, only notes the event.
#include "platform/interruption.h"

#include "platform/host/run_end_steps.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/windows_api.h"

namespace tarvex {

namespace {

BOOL WINAPI noteInterruption(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            win32::platform.interruption.store(static_cast<int>(event) + 1);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // The system ends the process when the handler returns: wait
            // here until the run has ended itself at its next safe point.
            win32::platform.interruption.store(static_cast<int>(event) + 1);
            ::Sleep(INFINITE);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void catchInterruptions() { ::SetConsoleCtrlHandler(noteInterruption, TRUE); }

void stopIfInterrupted() {
    const win32::PlatformState& state = win32::platform;
    if (state.interruption.load() != 0 && !state.ending.stopping && !state.undo.committed()) endInterruptedRun();
}

}  // namespace tarvex
