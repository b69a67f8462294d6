// How the POSIX host takes back the steps of a run that ends abnormally
// (host/recorded_steps.h). The undo allocates nothing (it also runs when
// memory has run out) and needs no free space: it only erases and renames.
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/run_end_steps.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/preview_view.h"
#include "platform/posix/rename_no_replace.h"

namespace tarvex {

namespace {

// Returns 0 or the errno of the failure. A created file that is already
// gone needs no erasing; a rename back that finds its file gone, or a file
// in the way, has failed.
int undoStep(const posix::UndoStep& step) {
    if (posix::previewing()) return 0;  // the view goes with the process
    if (const int injected = posix::undoFaultPoint()) return injected;
    if (step.kind == posix::UndoStep::Kind::eraseCreated) {
        return ::unlink(step.path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    }
    return posix::renameNoReplace(step.path.c_str(), step.renamedFrom.c_str());
}

iovec piece(const char* text) { return {const_cast<char*>(text), std::strlen(text)}; }

iovec piece(const std::string& text) { return {const_cast<char*>(text.data()), text.size()}; }

template <std::size_t count>
void writeLine(iovec (&pieces)[count]) {
    while (::writev(STDERR_FILENO, pieces, static_cast<int>(count)) < 0 && errno == EINTR) {
    }
}

void writeRestoredMessage(const std::string& message) {
    iovec line[] = {piece(message), piece("\r\n")};
    writeLine(line);
}

// "NOTE (could not erase PATH: REASON)" or "NOTE (could not rename PATH
// back to PATH: REASON)".
void writeUndoFailure(const std::string& note, const posix::UndoStep& step, int error) {
    const bool erase = step.kind == posix::UndoStep::Kind::eraseCreated;
    iovec line[] = {piece(note),
                    piece(erase ? " (could not erase " : " (could not rename "),
                    piece(step.path),
                    piece(erase ? "" : " back to "),
                    piece(erase ? "" : step.renamedFrom.c_str()),
                    piece(": "),
                    piece(std::strerror(error)),
                    piece(")\r\n")};
    writeLine(line);
}

}  // namespace

// Called by the ways a run ends abnormally (the failure stop, haltRun with
// a code other than 0, an interruption); only the first call acts.
void host::undoRecordedSteps() { posix::platform.undo.undo(undoStep, writeRestoredMessage, writeUndoFailure); }

}  // namespace tarvex
