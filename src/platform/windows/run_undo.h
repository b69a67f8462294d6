#pragma once
// Inside the Windows layer: the steps of a run that an abnormal end takes
// back (host::undoRecordedSteps, host/run_end_steps.h), as this host
// records them.
#include <string>

namespace tarvex::win32 {

// A step of the run as it is undone: a created file is erased, a renamed
// one is renamed back. Windows paths.
struct UndoStep {
    enum class Kind { eraseCreated, renameBack };
    Kind kind = Kind::eraseCreated;
    std::wstring path;         // the created file, or the rename's new name
    std::wstring renamedFrom;  // the rename's old name
    // A created file still open: closed before it is erased, so that its
    // name is free at once for the rename back of the file it replaced.
    void* openHandle = nullptr;
};

// Makes room for the record of one more step; called before the step is
// taken, so that recording it afterwards allocates nothing and cannot fail.
void reserveUndoStep();

// Records a step that has succeeded.
void recordUndoStep(UndoStep&& step) noexcept;

// The program has closed `handle` itself.
void forgetOpenHandle(void* handle) noexcept;

}  // namespace tarvex::win32
