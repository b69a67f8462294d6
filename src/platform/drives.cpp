// The drives as the DOS view asks for them, whatever serves them.
#include "platform/host/drives.h"

#include "platform/host/current_directories.h"
#include "platform/host/drive_backend.h"

namespace tarvex::host {

bool driveIsThere(int drive) {
    if (drive < 0 || drive >= dosDriveCount) return false;
    Drive* served = driveServing(drive);
    return served != nullptr && served->isThere();
}

std::string driveMissingReason(int drive) {
    if (drive < 0 || drive >= dosDriveCount) return "that is no drive letter";
    return driveServing(drive)->missingReason();
}

}  // namespace tarvex::host
