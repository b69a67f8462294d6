#pragma once
// Inside the POSIX layer: the steps of a run that an abnormal end takes
// back (host::undoRecordedSteps, host/run_end_steps.h), as this host
// records them.
#include <string>

namespace tarvex::posix {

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
