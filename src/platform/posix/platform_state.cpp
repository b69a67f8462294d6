#include "platform/posix/platform_state.h"

namespace tarvex {

namespace posix {

// Never destroyed: at the end of the run the system takes the memory back
// at once, where freeing every name of the kept listings would take a while.
PlatformState& platform = *new PlatformState;

void startPlatformState() {
    endPreviewView();
    forgetListings();
    closeTestedParent();
    const int lock = platform.lockedDirectory;
    platform = PlatformState{};
    platform.lockedDirectory = lock;
}

}  // namespace posix

CurrentDirectories& host::currentDirectories() { return posix::platform.current; }

UndoRecord& host::undoRecord() { return posix::platform.undo; }

}  // namespace tarvex
