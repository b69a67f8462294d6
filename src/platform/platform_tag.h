#pragma once
// The platform tag of the version text: which build of the program this is.

namespace tarvex {

// "-LNX", "-WIN", ...
const char* platformTag();

}  // namespace tarvex
