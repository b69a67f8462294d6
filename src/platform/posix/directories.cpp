#include "platform/directories.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/failure_numbers.h"
#include "platform/host/current_directories.h"
#include "platform/host/drives.h"
#include "platform/io_result.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/host_directory_drive.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/tested_parent.h"
#include "platform/upper_case.h"

namespace tarvex {

namespace {

using posix::platform;

// Opens the directory `hostPath` through its ".", named in a buffer of the
// host's longest path (a longer one would not open either); -1 when it
// cannot be opened.
int openThroughItself(const std::string& hostPath) {
    std::array<char, PATH_MAX> itself;
    const std::string_view slash = hostPath == "/" ? "" : "/";
    if (hostPath.size() + slash.size() + 2 > itself.size()) return -1;
    char* end = std::copy(hostPath.begin(), hostPath.end(), itself.data());
    end = std::copy(slash.begin(), slash.end(), end);
    *end++ = '.';
    *end = '\0';
    return ::open(itself.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Why the host directory `hostPath` cannot be entered; 0 when it can. Its
// "." is found only in a directory that may be searched (else ENOTDIR,
// EACCES, ENOENT), and may itself be searched only then. A directory that
// has not been listed yet is opened through its ".", which answers the
// same, and kept open for the search that will list it (`lookup` says
// whether it is entered); the question is asked as such when it cannot be
// opened (it may be searched but not read).
}  // namespace

int posix::hostEnterError(const std::string& hostPath, posix::Lookup lookup) {
    if (lookup == posix::Lookup::toEnter && !posix::isListed(hostPath)) {
        const int fd = openThroughItself(hostPath);
        if (fd >= 0) {
            posix::keepOpenedDirectory(hostPath, fd);
            return 0;
        }
    }
    return posix::directorySearchError(hostPath);
}

namespace {

// True when the directory at the full DOS path `dosPath` lies above the
// current directory of its drive and that one was entered with a check,
// which passed through it: a return up the tree asks the host nothing.
bool aboveEnteredDirectory(std::string_view dosPath) {
    if (dosPath.size() < 3 || dosPath[0] < 'A' || dosPath[0] > 'Z') return false;
    const int drive = dosPath[0] - 'A';
    if (!platform.drives[drive].currentEntered) return false;
    dosPath.remove_prefix(3);  // "X:\"
    for (const std::string& component : platform.current.ofDrive[drive]) {
        if (dosPath.empty()) return true;
        if (!dosPath.starts_with(component)) return false;
        dosPath.remove_prefix(component.size());
        if (!dosPath.empty() && dosPath.front() != '\\') return false;
        if (!dosPath.empty()) dosPath.remove_prefix(1);
    }
    return false;
}

// Where changeDirectory(path) leads: the drive that it makes current
// (noDrive: the current one stays), and the directory it enters there
// (empty when it names a drive alone).
struct Destination {
    int drive = noDrive;
    std::string dosPath;
    std::string hostPath;  // where dosPath leads
    int hostError = 0;     // when it cannot be entered: the host's errno (0 when the drive is not there)
};

// changeDirectory without going there: false when the directory cannot be
// entered, with `failure` saying why (the drive is made current all the
// same once it has been found). `lookup` says whether it will be entered.
bool findDestination(const std::string& path, posix::Lookup lookup, Destination& destination, IoFailure& failure) {
    if (path.empty()) return true;
    if (path.size() >= 2 && path[1] == ':') {
        const int drive = driveOfPath(path);
        if (!host::driveIsThere(drive)) {
            failure = host::missingDriveFailure(path, drive);
            return false;
        }
        destination.drive = drive;
        if (path.size() == 2) return true;
    }
    posix::HostPath target;
    const int error = posix::retriedWithFreshListings([&] {
        target = posix::hostPathOf(path, lookup);
        if (target.failure != 0 || (lookup == posix::Lookup::toEnter && aboveEnteredDirectory(target.dosPath))) {
            return 0;
        }
        return posix::DriveBackend::of(target).enterError(target, lookup);
    });
    if (target.failure == 0 && error == 0) {
        destination.dosPath = std::move(target.dosPath);
        destination.hostPath = std::move(target.hostPath);
        return true;
    }
    failure = {target.failure, "change directory to", target.dosPath, target.hostPath, target.reason};
    destination.hostError = target.failure != 0 ? target.error : error;
    if (failure.number == 0) {
        failure = {posix::failureNumberOf(error), "change directory to", target.dosPath, target.hostPath,
                   posix::failureReasonOf(error)};
    }
    if (failure.number == fileNotFound) failure.number = pathNotFound;  // a missing directory is a path not found
    return false;
}

}  // namespace

void changeDirectory(const std::string& path) {
    if (path == ".." && posix::enterParentOfKnownDirectory()) return;
    if (posix::enterSubdirectoryOfKnownDirectory(path)) return;
    Destination destination;
    IoFailure failure;
    const bool found = findDestination(path, posix::Lookup::toEnter, destination, failure);
    if (destination.drive != noDrive) platform.current.drive = destination.drive;
    if (!found) {
        setIoResult(failure);
        return;
    }
    if (destination.dosPath.empty()) return;
    DosPathText reached = parseDosPath(destination.dosPath);
    platform.current.ofDrive[reached.drive] = std::move(reached.components);
    platform.drives[reached.drive].currentEntered = true;
    // The current directory is its DOS path: a path written in capitals led
    // where that one leads (in small letters it may have led to a host name
    // in small letters beside one in capitals).
    if (std::all_of(path.begin(), path.end(), [](char c) { return upperCase(c) == c; })) {
        posix::rememberCurrentHostDirectory(reached.drive, destination.hostPath);
    }
}

bool canEnterDirectory(const std::string& path) {
    Destination destination;
    IoFailure ignored;
    return findDestination(path, posix::Lookup::existing, destination, ignored);
}

DirectoryProbe probeDirectory(const std::string& path) {
    Destination destination;
    IoFailure failure;
    if (findDestination(path, posix::Lookup::existing, destination, failure)) return DirectoryProbe::enterable;
    setIoResult(failure);
    if (failure.number == invalidDriveNumber) return DirectoryProbe::driveNotThere;
    switch (destination.hostError) {
        case ENOENT:
        case ENOTDIR:
            return DirectoryProbe::missing;
        case EACCES:
        case EPERM:
            return DirectoryProbe::refused;
        default:
            return DirectoryProbe::failed;
    }
}

}  // namespace tarvex
