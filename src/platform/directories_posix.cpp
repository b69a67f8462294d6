/*
 * Keeps the DOS current drive and one current directory per drive in the shared platform state;
 * nothing here changes the working directory of the process. A change resolves the path to a host
 * directory, tests that it can be entered and only then stores its components. The public change
 * reports a failure as the pending I/O result, while the trial run drops the failure and puts the
 * state back.
 */
#include "platform/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_path.h"
#include "platform/drives_posix.h"
#include "platform/host_paths_posix.h"
#include "platform/io_result.h"
#include "platform/platform_state_posix.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"

namespace tarvex {

namespace {

using posix::platform;

constexpr std::uint16_t pathNotFound = 3;
constexpr std::uint16_t invalidDriveNumber = 15;

// Why the host directory `hostPath` cannot be entered; 0 when it can.
int entryError(const std::string& hostPath) {
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    // For a directory, X_OK asks for the right to search it, which is what passing through needs;
    // the right to list it is not tested.
    if (::access(hostPath.c_str(), X_OK) != 0) return errno;
    return 0;
}

// changeDirectory without the pending result: true when it succeeded,
// otherwise `failure` says why.
bool enterDirectory(const std::string& path, IoFailure& failure) {
    // An empty path succeeds and changes nothing.
    if (path.empty()) return true;
    if (path.size() >= 2 && path[1] == ':') {
        const int drive = parseDosPath(path).drive;
        if (!posix::driveIsThere(drive)) {
            failure = {invalidDriveNumber, "change to drive", path.substr(0, 2), "",
                       posix::driveMissingReason(drive)};
            return false;
        }
        // The drive is switched before the directory is looked up, and stays switched if that
        // lookup then fails.
        platform.currentDrive = drive;
        if (path.size() == 2) return true;
    }
    const posix::HostPath target = posix::hostPathOf(path, posix::Lookup::existing);
    failure = {target.failure, "change directory to", target.dosPath, target.hostPath, target.reason};
    if (failure.number == 0) {
        const int error = entryError(target.hostPath);
        if (error != 0) failure = {posix::failureNumberOf(error), "change directory to", target.dosPath,
                                   target.hostPath, std::strerror(error)};
    }
    if (failure.number == 2) failure.number = pathNotFound;  // a missing directory is a path not found
    if (failure.number != 0) return false;
    const DosPathText reached = parseDosPath(target.dosPath);
    platform.drives[reached.drive].currentDirectory = reached.components;
    return true;
}

}  // namespace

std::string currentDirectory(int drive, std::size_t maximum) {
    // Drive 3 gives index 2, which is C; 0 and anything out of range give the current drive.
    const int index = drive > 0 && drive <= posix::driveCount ? drive - 1 : platform.currentDrive;
    return cutTo(joinDosPath(index, platform.drives[index].currentDirectory), maximum);
}

void changeDirectory(const std::string& path) {
    IoFailure failure;
    if (!enterDirectory(path, failure)) setIoResult(failure);
}

bool canEnterDirectory(const std::string& path) {
    const int savedDrive = platform.currentDrive;
    std::array<std::vector<std::string>, posix::driveCount> savedDirectories;
    for (int drive = 0; drive < posix::driveCount; ++drive) {
        savedDirectories[drive] = platform.drives[drive].currentDirectory;
    }
    IoFailure ignored;
    const bool entered = enterDirectory(path, ignored);
    // Restored after a failure too, because enterDirectory may have switched the drive before it
    // gave up.
    platform.currentDrive = savedDrive;
    for (int drive = 0; drive < posix::driveCount; ++drive) {
        platform.drives[drive].currentDirectory = std::move(savedDirectories[drive]);
    }
    return entered;
}

}  // namespace tarvex
