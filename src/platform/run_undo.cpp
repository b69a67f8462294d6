// The undo record of the run, as the rest of the program sets it; each
// host keeps the steps and takes them back (host/recorded_steps.h).
#include "platform/run_undo.h"

#include "platform/host/recorded_steps.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace tarvex {

void setRestoredMessage(const std::string& message) { host::undoRecord().setRestoredMessage(message); }

void setUndoFailureNote(const std::string& note) { host::undoRecord().setFailureNote(note); }

// What the run has printed is written out first: if that fails, the run is
// not complete, and the failure stop that follows takes it back.
void commitRun() {
    flushText(console());
    if (pendingIoFailure().number == 0) host::undoRecord().commit();
}

}  // namespace tarvex
