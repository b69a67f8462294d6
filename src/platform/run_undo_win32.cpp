// The steps of a run that an abnormal end takes back, newest first. The
// undo allocates nothing (it also runs when memory has run out) and needs
// no free space: it only erases and renames, never replacing a file.
#include "platform/run_undo_win32.h"

#include <vector>

#include "platform/console_win32.h"
#include "platform/io_result.h"
#include "platform/run_undo.h"
#include "platform/text_file.h"
#include "platform/windows_api_win32.h"

namespace tarvex {

namespace {

struct RunUndo {
    std::vector<win32::UndoStep> steps;
    std::string restoredMessage;
    bool done = false;
};

RunUndo& runUndo() {
    static RunUndo undo;
    return undo;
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

void setRestoredMessage(const std::string& message) { runUndo().restoredMessage = message; }

// What the run has printed is written out first: if that fails, the run
// is not complete, and the failure stop that follows takes it back.
void commitRun() {
    flushText(console());
    if (pendingIoFailure().number != 0) return;
    runUndo().steps.clear();
}

namespace win32 {

void reserveUndoStep() {
    std::vector<UndoStep>& steps = runUndo().steps;
    steps.reserve(steps.size() + 1);
}

void recordUndoStep(UndoStep&& step) noexcept { runUndo().steps.push_back(std::move(step)); }

void forgetOpenHandle(void* handle) noexcept {
    for (UndoStep& step : runUndo().steps) {
        if (step.openHandle == handle) step.openHandle = nullptr;
    }
}

void undoRecordedSteps() {
    RunUndo& undo = runUndo();
    if (undo.done) return;
    undo.done = true;
    if (undo.steps.empty()) return;
    for (auto step = undo.steps.rbegin(); step != undo.steps.rend(); ++step) undoStep(*step);
    if (undo.restoredMessage.empty()) return;
    writeToStandardError(undo.restoredMessage);
    writeToStandardError("\r\n");
}

}  // namespace win32

}  // namespace tarvex
