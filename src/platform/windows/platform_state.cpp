/*
 * Holds the layer's one state record and lends parts of it to the host code.
 */
#include "platform/windows/platform_state.h"

namespace tarvex {

namespace win32 {

PlatformState platform;

}  // namespace win32

CurrentDirectories& host::currentDirectories() { return win32::platform.current; }

UndoRecord& host::undoRecord() { return win32::platform.undo; }

}  // namespace tarvex
