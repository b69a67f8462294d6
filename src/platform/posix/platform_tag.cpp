/*
 * Supplies the fixed tag text of the POSIX side.
 */
#include "platform/platform_tag.h"

namespace tarvex {

const char* platformTag() { return "-LNX"; }

}  // namespace tarvex
