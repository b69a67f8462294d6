#pragma once
// Inside the POSIX layer: the undo of the recorded steps of a run, called
// by the ways a run ends abnormally (the failure stop, haltRun with a code
// other than 0, an interruption). Safe to call more than once; only the
// first call acts.
#include <string>

namespace tarvex::posix {

void undoRecordedSteps();

// A step of the run as it is undone: a created file is erased, a renamed
// one is renamed back. Host paths.
struct UndoStep {
    enum class Kind { eraseCreated, renameBack };
    Kind kind = Kind::eraseCreated;
    std::string path;         // the created file, or the rename's new name
    std::string renamedFrom;  // the rename's old name
};

// Makes room for the record of one more step; called before the step is
// taken, so that recording it afterwards allocates nothing and cannot fail.
void reserveUndoStep();

// Records a step that has succeeded.
void recordUndoStep(UndoStep&& step) noexcept;

}  // namespace tarvex::posix
