/*
 * Defines the one PlatformState object of the tarvex::win32 namespace.
 */
#include "platform/platform_state_win32.h"

namespace tarvex::win32 {

PlatformState platform;

}  // namespace tarvex::win32
