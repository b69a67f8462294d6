// Windows has no fanotify: an OpenHold is never available there, and the
// tests that need one skip themselves.
#include "support/open_hold.h"

namespace tarvex::testing {

OpenHold::OpenHold(const std::string& /*hostDirectory*/, const std::string& /*fileName*/) {}

OpenHold::~OpenHold() = default;

bool OpenHold::available() const { return false; }

bool OpenHold::waitUntilHeld(std::chrono::milliseconds /*timeout*/) { return false; }

void OpenHold::release() {}

}  // namespace tarvex::testing
