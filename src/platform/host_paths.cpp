/*
 * Resolves a DOS path to a drive and its components from the root, starting from that drive's
 * current directory unless the path begins with a separator. Failures come back in the result as a
 * number and a reason.
 */
#include "platform/host/host_paths.h"

#include <algorithm>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/failure_numbers.h"
#include "platform/host/current_directories.h"
#include "platform/host/drives.h"

namespace tarvex::host {

DrivePath drivePathOf(const std::string& dosPath) {
    const int named = driveOfPath(dosPath);
    const std::string_view rest = pathAfterDrive(dosPath);
    const bool fromRoot = !rest.empty() && isPathSeparator(rest.front());
    const auto separators = static_cast<std::size_t>(std::count_if(rest.begin(), rest.end(), isPathSeparator));
    // Only an empty path gets here with nothing named; "C:" passes and means the current directory
    // of C.
    if (named == noDrive && !fromRoot && separators == rest.size()) return {pathNotFound, "no path given"};
    const CurrentDirectories& current = currentDirectories();
    DrivePath path;
    path.drive = named == noDrive ? current.drive : named;
    // Tested before the drive number is used as an index below.
    if (!driveIsThere(path.drive)) return {invalidDriveNumber, driveMissingReason(path.drive)};

    // Two separators, as in A\B\C, part at most three names, hence the one added.
    path.components.reserve(current.ofDrive[path.drive].size() + separators + 1);
    if (!fromRoot) path.components = current.ofDrive[path.drive];
    forEachComponent(rest, [&](std::string_view component) {
        path.aboveRoot = !appendComponent(path.components, component);
        return !path.aboveRoot;
    });
    if (path.aboveRoot) {
        const std::string letter(1, static_cast<char>('A' + path.drive));
        path.failure = pathNotFound;
        path.reason = "the path goes above the root of drive " + letter + ":";
    }
    return path;
}

}  // namespace tarvex::host
