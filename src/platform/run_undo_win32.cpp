// The steps of a run that an abnormal end takes back, newest first. The
// undo allocates nothing (it also runs when memory has run out) and needs
// no free space: it only erases and renames, never replacing a file.
#include "platform/run_undo_win32.h"

#include "platform/console_win32.h"
#include "platform/recorded_steps.h"
#include "platform/run_undo.h"
#include "platform/windows_api_win32.h"

namespace tarvex {

namespace {

RecordedSteps<win32::UndoStep>& recorded() {
    static RecordedSteps<win32::UndoStep> steps;
    return steps;
}

// A step that is already gone (its file missing, or a file in the way of
// the rename back) is passed over.
void undoStep(const win32::UndoStep& step) {
    if (step.kind == win32::UndoStep::Kind::eraseCreated) {
        if (step.openHandle != nullptr) ::CloseHandle(step.openHandle);
        ::DeleteFileW(step.path.c_str());
    } else {
        ::MoveFileExW(step.path.c_str(), step.renamedFrom.c_str(), 0);
    }
}

}  // namespace

void setRestoredMessage(const std::string& message) { recorded().setRestoredMessage(message); }

void commitRun() { recorded().commit(); }

namespace win32 {

void reserveUndoStep() { recorded().reserve(); }

void recordUndoStep(UndoStep&& step) noexcept { recorded().record(std::move(step)); }

void forgetOpenHandle(void* handle) noexcept {
    for (UndoStep& step : recorded().steps()) {
        if (step.openHandle == handle) step.openHandle = nullptr;
    }
}

void undoRecordedSteps() {
    recorded().undo(undoStep, [](const std::string& message) {
        writeToStandardError(message);
        writeToStandardError("\r\n");
    });
}

}  // namespace win32

}  // namespace tarvex
