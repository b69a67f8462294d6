// The DOS view of current directories on Windows: the layer keeps one
// current directory per drive itself, as DOS does; the process's own
// working directory is left as it was at the start.
#include "platform/directories.h"

#include "platform/dos_path.h"
#include "platform/drives_win32.h"
#include "platform/host_paths_win32.h"
#include "platform/io_result.h"
#include "platform/platform_state_win32.h"
#include "platform/windows_api_win32.h"

namespace tarvex {

namespace {

using win32::platform;

constexpr std::uint16_t fileNotFound = 2;
constexpr std::uint16_t pathNotFound = 3;
constexpr std::uint16_t invalidDriveNumber = 15;

// Why the directory `hostPath` cannot be entered; 0 when it can. Entering
// asks for what the system asks for when it changes its own current
// directory: the right to pass through.
unsigned long entryError(const std::wstring& hostPath) {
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

// changeDirectory without the pending result: true when it succeeded,
// otherwise `failure` says why.
bool enterDirectory(const std::string& path, IoFailure& failure) {
    if (path.empty()) return true;
    if (path.size() >= 2 && path[1] == ':') {
        const int drive = parseDosPath(path).drive;
        if (!win32::driveIsThere(drive)) {
            failure = {invalidDriveNumber, "change to drive", path.substr(0, 2), "", win32::driveMissingReason(drive)};
            return false;
        }
        platform.currentDrive = drive;
        if (path.size() == 2) return true;
    }
    const win32::HostPath target = win32::hostPathOf(path, win32::Lookup::existing);
    failure = {target.failure, "change directory to", target.dosPath,
               win32::hostPathForMessages(target.dosPath, target.hostPath), target.reason};
    if (failure.number == 0) {
        const unsigned long error = entryError(target.hostPath);
        if (error != 0) failure = {win32::failureNumberOf(error), "change directory to", target.dosPath,
                                   failure.hostPath, win32::systemReason(error)};
    }
    if (failure.number == fileNotFound) failure.number = pathNotFound;  // a missing directory is a path not found
    if (failure.number != 0) return false;
    platform.currentDirectories[parseDosPath(target.dosPath).drive] = parseDosPath(target.dosPath).components;
    return true;
}

}  // namespace

std::string currentDirectory(int drive, std::size_t maximum) {
    const int index = drive > 0 && drive <= win32::driveCount ? drive - 1 : platform.currentDrive;
    std::string path = joinDosPath(index, platform.currentDirectories[index]);
    if (path.size() > maximum) path.resize(maximum);
    return path;
}

void changeDirectory(const std::string& path) {
    IoFailure failure;
    if (!enterDirectory(path, failure)) setIoResult(failure);
}

bool canEnterDirectory(const std::string& path) {
    const int savedDrive = platform.currentDrive;
    const auto savedDirectories = platform.currentDirectories;
    IoFailure ignored;
    const bool entered = enterDirectory(path, ignored);
    platform.currentDrive = savedDrive;
    platform.currentDirectories = savedDirectories;
    return entered;
}

}  // namespace tarvex
