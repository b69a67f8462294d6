#include "platform/drive_settings.h"

#include <cstdlib>

#include "platform/posix/drives.h"
#include "platform/posix/platform_state.h"

namespace tarvex {

std::vector<std::string> unusableDriveSettings() {
    std::vector<std::string> notices;
    for (int drive = 0; drive < posix::driveCount; ++drive) {
        const std::string variable = std::string("TARVEX_DRIVE_") + static_cast<char>('A' + drive);
        if (std::getenv(variable.c_str()) == nullptr || posix::driveIsThere(drive)) continue;
        notices.push_back(" * Drive setting unusable: " + posix::driveMissingReason(drive));
    }
    return notices;
}

}  // namespace tarvex
