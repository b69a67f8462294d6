// How the Windows host takes back the steps of a run that ends abnormally
// (host/recorded_steps.h). The undo allocates nothing (it also runs when
// memory has run out) and needs no free space: it only erases and renames,
// never replacing a file.
#include <string>

#include "platform/host/run_end_steps.h"
#include "platform/windows/console.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_api.h"

namespace tarvex {

namespace {

// Returns 0 or the system's error. A created file that is already gone
// needs no erasing; a rename back that finds its file gone, or a file in
// the way, has failed.
unsigned long undoStep(const win32::UndoStep& step) {
    if (win32::previewing()) return 0;  // the view goes with the process
    if (step.kind == win32::UndoStep::Kind::eraseCreated) {
        if (step.openHandle != nullptr) ::CloseHandle(step.openHandle);
        if (::DeleteFileW(step.path.c_str())) return 0;
        const unsigned long error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? 0 : error;
    }
    return ::MoveFileExW(step.path.c_str(), step.renamedFrom.c_str(), 0) ? 0 : ::GetLastError();
}

// "NOTE (could not erase PATH: system error N)" or "NOTE (could not
// rename PATH back to PATH: system error N)". The paths are converted,
// which needs a little memory: the failure stop has freed its reserve.
void writeUndoFailure(const std::string& note, const win32::UndoStep& step, unsigned long error) {
    const bool erase = step.kind == win32::UndoStep::Kind::eraseCreated;
    win32::writeToStandardError(note);
    win32::writeToStandardError(erase ? " (could not erase " : " (could not rename ");
    win32::writeToStandardError(win32::cp437FromWide(step.path, win32::nameReplacement));
    if (!erase) {
        win32::writeToStandardError(" back to ");
        win32::writeToStandardError(win32::cp437FromWide(step.renamedFrom, win32::nameReplacement));
    }
    win32::writeToStandardError(": system error " + std::to_string(error) + ")\r\n");
}

}  // namespace

// Called by the ways a run ends abnormally (the failure stop, haltRun with
// a code other than 0, an interruption); only the first call acts.
void host::undoRecordedSteps() {
    win32::platform.undo.undo(
        undoStep,
        [](const std::string& message) {
            win32::writeToStandardError(message);
            win32::writeToStandardError("\r\n");
        },
        writeUndoFailure);
}

}  // namespace tarvex
