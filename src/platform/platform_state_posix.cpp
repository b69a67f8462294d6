/*
 * Defines the one PlatformState object that the POSIX code shares.
 */
#include "platform/platform_state_posix.h"

namespace tarvex::posix {

PlatformState platform;

}  // namespace tarvex::posix
