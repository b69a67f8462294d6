/*
 * Gathers one notice for each drive variable that is set while its drive is not there, then one
 * for an unusable name view; an empty result means nothing to report.
 */
#include "platform/drive_settings.h"

#include <cstdlib>

#include "platform/host/drives.h"
#include "platform/posix/name_view_setting.h"
#include "platform/posix/platform_state.h"

namespace tarvex {

std::vector<std::string> unusableDriveSettings() {
    std::vector<std::string> notices;
    for (int drive = 0; drive < posix::driveCount; ++drive) {
        const std::string variable = std::string("TARVEX_DRIVE_") + static_cast<char>('A' + drive);
        if (std::getenv(variable.c_str()) == nullptr || host::driveIsThere(drive)) continue;
        notices.push_back(" * Drive setting unusable: " + host::driveMissingReason(drive));
    }
    if (!posix::nameViewSetting()) {
        // Reached only without a name view; building the text needs TARVEX_NAMES to be set then.
        notices.push_back(std::string(" * Name setting unusable: TARVEX_NAMES=") + std::getenv("TARVEX_NAMES") +
                          " is none of dosbox, staging, long; the dosbox names are shown");
    }
    return notices;
}

}  // namespace tarvex
