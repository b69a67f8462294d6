#include "platform/posix/platform_state.h"

namespace tarvex::posix {

PlatformState platform;

}  // namespace tarvex::posix
