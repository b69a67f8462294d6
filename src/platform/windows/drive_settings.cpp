#include "platform/drive_settings.h"

namespace tarvex {

// The drives are the system's own: there is no setting to get wrong.
std::vector<std::string> unusableDriveSettings() { return {}; }

}  // namespace tarvex
