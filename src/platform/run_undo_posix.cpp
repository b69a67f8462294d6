// The steps of a run that an abnormal end takes back, newest first. The
// undo allocates nothing (it also runs when memory has run out) and needs
// no free space: it only erases and renames.
#include "platform/run_undo_posix.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/io_result.h"
#include "platform/rename_no_replace_posix.h"
#include "platform/run_undo.h"
#include "platform/text_file.h"

namespace tarvex {

namespace {

struct RunUndo {
    std::vector<posix::UndoStep> steps;
    std::string restoredMessage;
    bool done = false;
};

RunUndo& runUndo() {
    static RunUndo undo;
    return undo;
}

// A step that is already gone (its file missing, or a file in the way of
// the rename back) is passed over.
void undoStep(const posix::UndoStep& step) {
    if (step.kind == posix::UndoStep::Kind::eraseCreated) {
        ::unlink(step.path.c_str());
    } else {
        posix::renameNoReplace(step.path.c_str(), step.renamedFrom.c_str());
    }
}

void writeRestoredMessage(const std::string& message) {
    if (message.empty()) return;
    char lineEnd[] = "\r\n";
    iovec line[] = {{const_cast<char*>(message.data()), message.size()}, {lineEnd, 2}};
    while (::writev(STDERR_FILENO, line, 2) < 0 && errno == EINTR) {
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

namespace posix {

void reserveUndoStep() {
    std::vector<UndoStep>& steps = runUndo().steps;
    steps.reserve(steps.size() + 1);
}

void recordUndoStep(UndoStep&& step) noexcept { runUndo().steps.push_back(std::move(step)); }

void undoRecordedSteps() {
    RunUndo& undo = runUndo();
    if (undo.done) return;
    undo.done = true;
    if (undo.steps.empty()) return;
    for (auto step = undo.steps.rbegin(); step != undo.steps.rend(); ++step) undoStep(*step);
    writeRestoredMessage(undo.restoredMessage);
}

}  // namespace posix

}  // namespace tarvex
