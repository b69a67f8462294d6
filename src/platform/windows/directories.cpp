// The DOS view of current directories on Windows: the layer keeps one
// current directory per drive itself, as DOS does; the process's own
// working directory is left as it was at the start.
#include "platform/directories.h"

#include "platform/dos_path.h"
#include "platform/failure_numbers.h"
#include "platform/host/current_directories.h"
#include "platform/host/drives.h"
#include "platform/io_result.h"
#include "platform/windows/drive_backends.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/system_drive.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex {

namespace {

using win32::platform;

// Why the directory `hostPath` cannot be entered; 0 when it can. Entering
// asks for what the system asks for when it changes its own current
// directory: the right to pass through.
}  // namespace

unsigned long win32::systemEnterError(const std::wstring& hostPath) {
    const DWORD attributes = ::GetFileAttributesW(hostPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return ::GetLastError();
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ERROR_DIRECTORY;
    const HANDLE directory = ::CreateFileW(hostPath.c_str(), FILE_TRAVERSE | SYNCHRONIZE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (directory == INVALID_HANDLE_VALUE) return ::GetLastError();
    ::CloseHandle(directory);
    return 0;
}

namespace {

// changeDirectory without the pending result: true when it succeeded,
// otherwise `failure` says why, and `hostError` gives the Windows error
// code (0 when the drive is not there).
bool enterDirectory(const std::string& path, IoFailure& failure, unsigned long& hostError) {
    hostError = 0;
    if (path.empty()) return true;
    if (path.size() >= 2 && path[1] == ':') {
        const int drive = parseDosPath(path).drive;
        if (!host::driveIsThere(drive)) {
            failure = host::missingDriveFailure(path, drive);
            return false;
        }
        platform.current.drive = drive;
        if (path.size() == 2) return true;
    }
    const win32::HostPath target = win32::hostPathOf(path, win32::Lookup::existing);
    failure = {target.failure, "change directory to", target.dosPath,
               win32::hostPathForMessages(target.dosPath, target.hostPath), target.reason};
    hostError = target.error;
    if (failure.number == 0) {
        hostError = win32::DriveBackend::of(target).enterError(target, win32::Lookup::existing);
        if (hostError != 0) failure = {win32::failureNumberOf(hostError), "change directory to", target.dosPath,
                                       failure.hostPath, win32::systemReason(hostError)};
    }
    if (failure.number == fileNotFound) failure.number = pathNotFound;  // a missing directory is a path not found
    if (failure.number != 0) return false;
    platform.current.ofDrive[parseDosPath(target.dosPath).drive] = parseDosPath(target.dosPath).components;
    return true;
}

// enterDirectory, then back where the current drive and directories were.
bool enterAndComeBack(const std::string& path, IoFailure& failure, unsigned long& hostError) {
    const CurrentDirectories saved = platform.current;
    const bool entered = enterDirectory(path, failure, hostError);
    platform.current = saved;
    return entered;
}

DirectoryProbe probeOfError(unsigned long hostError) {
    switch (hostError) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:  // it is no directory
            return DirectoryProbe::missing;
        case ERROR_ACCESS_DENIED:
            return DirectoryProbe::refused;
        case ERROR_NOT_READY:
        case ERROR_NO_MEDIA_IN_DRIVE:
        case ERROR_DEVICE_NOT_CONNECTED:
            return DirectoryProbe::driveNotThere;
        default:
            return DirectoryProbe::failed;
    }
}

// Which drive of `path` is not there, and what to check.
std::string driveNotThereReason(const std::string& path, unsigned long hostError) {
    const int drive = path.size() >= 2 && path[1] == ':' ? parseDosPath(path).drive : platform.current.drive;
    if (drive < 0 || drive >= win32::driveCount) return host::driveMissingReason(drive);
    const std::string name = "drive " + std::string(1, static_cast<char>('A' + drive)) + ":";
    if (hostError == 0) return name + " is not there; map it (subst, net use) or connect its disk";
    return name + " is not ready (" + win32::systemReason(hostError) + "); put its medium in or connect it";
}

}  // namespace

void changeDirectory(const std::string& path) {
    IoFailure failure;
    unsigned long hostError = 0;
    if (!enterDirectory(path, failure, hostError)) setIoResult(failure);
}

bool canEnterDirectory(const std::string& path) {
    IoFailure ignored;
    unsigned long hostError = 0;
    return enterAndComeBack(path, ignored, hostError);
}

DirectoryProbe probeDirectory(const std::string& path) {
    IoFailure failure;
    unsigned long hostError = 0;
    if (enterAndComeBack(path, failure, hostError)) return DirectoryProbe::enterable;
    const DirectoryProbe probe = failure.number == invalidDriveNumber ? DirectoryProbe::driveNotThere
                                                                      : probeOfError(hostError);
    if (probe == DirectoryProbe::driveNotThere) failure.reason = driveNotThereReason(path, hostError);
    setIoResult(failure);
    return probe;
}

}  // namespace tarvex
