#include "platform/windows/platform_state.h"

namespace tarvex::win32 {

PlatformState platform;

}  // namespace tarvex::win32
