#include "platform/posix/platform_state.h"

namespace tarvex {

namespace posix {

PlatformState platform;

}  // namespace posix

CurrentDirectories& host::currentDirectories() { return posix::platform.current; }

UndoRecord& host::undoRecord() { return posix::platform.undo; }

}  // namespace tarvex
