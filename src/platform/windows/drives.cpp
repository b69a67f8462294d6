/*
 * Sets up the drives, numbered from 0 for A, and the directories a run starts in. setUpDrives
 * fills platform.drives, from which driveServing lends its pointers, so it has to run first.
 * takeStartDirectories fills platform.current, using onDrive to split each Windows path into a
 * drive number and code-page-437 components.
 */
#include "platform/windows/start_directories.h"

#include "platform/host/drives.h"
#include "platform/upper_case.h"
#include "platform/windows/drive_backends.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/system_drive.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_api.h"

namespace tarvex::win32 {

namespace {

constexpr std::wstring_view verbatimPrefix = L"\\\\?\\";

// The first call counts the terminating null, the second does not: for C:\DOS they give 7 and 6. A
// second result not below size means the value grew in between, and the text comes back empty, as
// for a missing variable.
std::wstring environmentWide(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

std::wstring workingDirectory() {
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring path(size, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(size, path.data());
    path.resize(length < size ? length : 0);
    return path;
}

std::vector<std::string> upperCasedAll(std::vector<std::string> components) {
    for (std::string& component : components) component = upperCased(component);
    return components;
}

}  // namespace

bool systemDriveIsThere(int drive) { return ((::GetLogicalDrives() >> drive) & 1u) != 0; }

std::string systemDriveMissingReason(int drive) {
    return "drive " + std::string(1, static_cast<char>('A' + drive)) + ": is not there";
}

// For example, c:\Games\\Old gives drive 2 with Games and Old; a network path has no colon in
// second place and gives nothing.
std::optional<DriveAndComponents> onDrive(const std::wstring& hostPath) {
    std::wstring_view path = hostPath;
    if (path.starts_with(verbatimPrefix)) path.remove_prefix(verbatimPrefix.size());
    if (path.size() < 2 || path[1] != L':') return std::nullopt;
    const wchar_t letter = path[0] >= L'a' && path[0] <= L'z' ? static_cast<wchar_t>(path[0] - L'a' + L'A') : path[0];
    if (letter < L'A' || letter > L'Z') return std::nullopt;
    DriveAndComponents found{letter - L'A', {}};
    const std::string rest = cp437FromWide(path.substr(2), nameReplacement);
    std::string component;
    // The added backslash closes the last component, which would otherwise be lost.
    for (const char character : rest + '\\') {
        if (character != '\\' && character != '/') {
            component += character;
        } else if (!component.empty()) {
            found.components.push_back(std::move(component));
            component.clear();
        }
    }
    return found;
}

bool takeStartDirectories() {
    for (int drive = 0; drive < driveCount; ++drive) {
        std::vector<std::string>& current = platform.current.ofDrive[drive];
        current.clear();
        // Windows command shells keep each drive's directory in a variable such as =C:; a drive
        // without a fitting one starts at its root.
        const wchar_t variable[] = {L'=', static_cast<wchar_t>(L'A' + drive), L':', L'\0'};
        const std::optional<DriveAndComponents> kept = onDrive(environmentWide(variable));
        if (kept && kept->drive == drive) current = upperCasedAll(kept->components);
    }
    const std::optional<DriveAndComponents> working = onDrive(workingDirectory());
    if (!working) return false;
    platform.current.drive = working->drive;
    // Set after the loop so that the real working directory wins over the variable of the same
    // drive.
    platform.current.ofDrive[working->drive] = upperCasedAll(working->components);
    return true;
}

}  // namespace tarvex::win32

namespace tarvex::host {

using win32::driveCount;
using win32::platform;

void setUpDrives() {
    for (int drive = 0; drive < driveCount; ++drive) platform.drives[drive] = win32::systemDrive(drive);
}

Drive* driveServing(int drive) { return platform.drives[drive].get(); }

}  // namespace tarvex::host
