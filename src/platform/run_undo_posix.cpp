// The steps of a run that an abnormal end takes back, newest first. The
// undo allocates nothing (it also runs when memory has run out) and needs
// no free space: it only erases and renames.
#include "platform/run_undo_posix.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/recorded_steps.h"
#include "platform/rename_no_replace_posix.h"
#include "platform/run_undo.h"

namespace tarvex {

namespace {

RecordedSteps<posix::UndoStep>& recorded() {
    static RecordedSteps<posix::UndoStep> steps;
    return steps;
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
    char lineEnd[] = "\r\n";
    iovec line[] = {{const_cast<char*>(message.data()), message.size()}, {lineEnd, 2}};
    while (::writev(STDERR_FILENO, line, 2) < 0 && errno == EINTR) {
    }
}

}  // namespace

void setRestoredMessage(const std::string& message) { recorded().setRestoredMessage(message); }

void commitRun() { recorded().commit(); }

namespace posix {

void reserveUndoStep() { recorded().reserve(); }

void recordUndoStep(UndoStep&& step) noexcept { recorded().record(std::move(step)); }

void undoRecordedSteps() { recorded().undo(undoStep, writeRestoredMessage); }

}  // namespace posix

}  // namespace tarvex
