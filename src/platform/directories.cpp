// The part of the DOS view of current directories that every host shares.
#include "platform/directories.h"

#include "platform/dos_path.h"
#include "platform/failure_numbers.h"
#include "platform/host/current_directories.h"
#include "platform/host/drives.h"

namespace tarvex {

std::string currentDirectory(int drive, std::size_t maximum) {
    const CurrentDirectories& current = host::currentDirectories();
    const int index = drive > 0 && drive <= dosDriveCount ? drive - 1 : current.drive;
    std::string path = joinDosPath(index, current.ofDrive[index]);
    if (path.size() > maximum) path.resize(maximum);
    return path;
}

IoFailure host::missingDriveFailure(const std::string& path, int drive) {
    return {invalidDriveNumber, "change directory to", path, "", host::driveMissingReason(drive)};
}

}  // namespace tarvex
