#include "platform/host/host_paths.h"

#include "platform/dos_path.h"
#include "platform/failure_numbers.h"
#include "platform/host/current_directories.h"
#include "platform/host/drives.h"

namespace tarvex::host {

DrivePath drivePathOf(const std::string& dosPath) {
    const DosPathText parsed = parseDosPath(dosPath);
    if (parsed.drive == noDrive && !parsed.fromRoot && parsed.components.empty()) {
        return {pathNotFound, "no path given"};
    }
    const CurrentDirectories& current = currentDirectories();
    DrivePath path;
    path.drive = parsed.drive == noDrive ? current.drive : parsed.drive;
    if (!driveIsThere(path.drive)) return {invalidDriveNumber, driveMissingReason(path.drive)};

    path.components.reserve(current.ofDrive[path.drive].size() + parsed.components.size());
    if (!parsed.fromRoot) path.components = current.ofDrive[path.drive];
    if (!appendComponents(path.components, parsed.components)) {
        const std::string letter(1, static_cast<char>('A' + path.drive));
        path.failure = pathNotFound;
        path.reason = "the path goes above the root of drive " + letter + ":";
        path.aboveRoot = true;
    }
    return path;
}

}  // namespace tarvex::host
