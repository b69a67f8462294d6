/*
 * Supplies the fixed text that marks the platform as Windows.
 */
#include "platform/platform_tag.h"

namespace tarvex {

const char* platformTag() { return "-WIN"; }

}  // namespace tarvex
