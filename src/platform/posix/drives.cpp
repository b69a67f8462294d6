#include "platform/posix/start_directory.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/dos_path.h"
#include "platform/host/drives.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/emulator_drives.h"
#include "platform/posix/host_directory_drive.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"
#include "platform/upper_case.h"

namespace tarvex::posix {

namespace {

// The components of an absolute host path, "." and ".." resolved as
// written ("/.." is "/").
std::vector<std::string> hostComponents(const std::string& path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        if (component == "..") {
            if (!components.empty()) components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
    return components;
}

std::string joinHostPath(const std::vector<std::string>& components) {
    if (components.empty()) return "/";
    std::string path;
    for (const std::string& component : components) path += "/" + component;
    return path;
}

bool isLeadingPart(const std::vector<std::string>& leading,
                   const std::vector<std::string>& components) {
    if (leading.size() > components.size()) return false;
    for (std::size_t index = 0; index < leading.size(); ++index) {
        if (leading[index] != components[index]) return false;
    }
    return true;
}

std::string driveVariable(int drive) { return std::string("TARVEX_DRIVE_") + static_cast<char>('A' + drive); }

std::string normalisedRoot(const std::string& setting) {
    if (setting.empty() || setting.front() != '/') return "";  // not an absolute host path
    return joinHostPath(hostComponents(setting));
}

// TARVEX_DRIVE_x, else the emulator's mount, else for C: and Z: the host
// root.
// A root that names a regular file (or an imgmount line's file) is a CD
// image; the caller opens it.
bool takeRootSetting(int drive, const std::optional<EmulatorDrive>& mounted, DriveState& state) {
    const char letter = static_cast<char>('A' + drive);
    state.mountedBy.clear();
    state.mountLabel.clear();
    if (const char* value = std::getenv(driveVariable(drive).c_str())) {
        state.hostRoot = normalisedRoot(value);
        struct stat info {};
        return !state.hostRoot.empty() && ::stat(state.hostRoot.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }
    if (mounted) {
        state.hostRoot = normalisedRoot(mounted->hostRoot);
        state.mountedBy = mounted->mountedBy;
        state.mountLabel = mounted->label;
        return mounted->image && !state.hostRoot.empty();
    }
    state.hostRoot = (letter == 'C' || letter == 'Z') ? "/" : "";
    return false;
}

std::string realPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return "";
    return resolved;
}

struct DosForm {
    int drive = 0;
    std::vector<std::string> components;  // host names in code page 437, case kept
};

// The drive whose directory is the longest leading part of `hostPath`
// (the lower letter on a tie), and the components below it.
std::optional<DosForm> dosFormComponents(const std::string& hostPath) {
    if (hostPath.empty() || hostPath.front() != '/') return std::nullopt;
    const std::vector<std::string> components = hostComponents(hostPath);
    int bestDrive = -1;
    std::size_t bestLength = 0;
    for (int drive = 0; drive < driveCount; ++drive) {
        if (!host::driveIsThere(drive)) continue;
        const DriveState& state = platform.drives[drive];
        for (const std::string* root : {&state.hostRoot, &state.realRoot}) {
            if (root->empty()) continue;
            const std::vector<std::string> leading = hostComponents(*root);
            if (!isLeadingPart(leading, components)) continue;
            if (bestDrive < 0 || leading.size() > bestLength) {
                bestDrive = drive;
                bestLength = leading.size();
            }
        }
    }
    if (bestDrive < 0) return std::nullopt;
    DosForm form{bestDrive, {}};
    for (std::size_t index = bestLength; index < components.size(); ++index) {
        form.components.push_back(cp437FromUtf8(components[index], '_'));
    }
    return form;
}

}  // namespace

// A drive whose directory has been listed is taken to be there: if the
// host takes it away, the path fails where it is used.
bool hostDirectoryIsThere(int drive) {
    const std::string& root = platform.drives[drive].hostRoot;
    if (root.empty()) return false;
    if (isListed(root)) return true;
    struct stat info {};
    return ::stat(root.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Why a drive that a mount line gives is not there. (Appended piece by
// piece: one long chain of + trips a false warning of GCC 12.)
std::string mountedReason(const DriveState& state) {
    std::string reason = " (mounted by ";
    reason += state.mountedBy;
    reason += " at ";
    reason += state.hostRoot;
    reason += ", which names no directory); mount the medium or mend the line";
    return reason;
}

std::string hostDirectoryMissingReason(int drive) {
    const std::string letter(1, static_cast<char>('A' + drive));
    const std::string variable = driveVariable(drive);
    const std::string notThere = "drive " + letter + ": is not there";
    const char* value = std::getenv(variable.c_str());
    const DriveState& state = platform.drives[drive];
    if (value == nullptr && !state.mountedBy.empty()) return notThere + mountedReason(state);
    if (value == nullptr) return notThere + "; set " + variable + " to its host directory";
    const std::string setting = value;
    if (setting.empty()) return notThere + " (" + variable + " is empty); set it to the drive's host directory";
    if (setting.front() != '/') {
        return notThere + " (" + variable + "=" + setting +
               " is no absolute host path); set it to one that begins with /";
    }
    return notThere + " (" + variable + "=" + setting + " names no directory); set it to an existing directory";
}

bool takeStartDirectory(const std::string& hostWorkingDirectory) {
    const std::optional<DosForm> form = dosFormComponents(hostWorkingDirectory);
    if (!form) return false;
    platform.current.drive = form->drive;
    std::vector<std::string>& current = platform.current.ofDrive[form->drive];
    current.clear();
    for (const std::string& component : form->components) current.push_back(upperCased(component));
    platform.drives[form->drive].currentEntered = false;
    return true;
}

std::string dosFormOf(const std::string& hostPath) {
    const std::optional<DosForm> form = dosFormComponents(hostPath);
    if (!form) return "";
    std::string path = joinDosPath(form->drive, form->components);
    if (hostPath.back() == '/' && !form->components.empty()) path += '\\';
    return path;
}

}  // namespace tarvex::posix

namespace tarvex::host {

using posix::driveCount;
using posix::platform;

// TARVEX_DRIVE_A..Z, else the emulator's mounts; C: and Z: default to the
// host root. A root that is a regular file is a CD image.
void setUpDrives() {
    const posix::EmulatorDrives mounted = posix::readEmulatorDrives();
    for (int drive = 0; drive < driveCount; ++drive) {
        posix::DriveState& state = platform.drives[drive];
        if (posix::takeRootSetting(drive, mounted[drive], state)) {
            state.backend = posix::imageDrive(drive, state.hostRoot);
            state.hostRoot.clear();
        } else {
            state.backend = posix::hostDirectoryDrive(drive);
        }
        state.realRoot = state.hostRoot.empty() ? "" : posix::realPathOf(state.hostRoot);
        platform.current.ofDrive[drive].clear();
        state.currentEntered = false;
    }
}

Drive* driveServing(int drive) { return platform.drives[drive].backend.get(); }

}  // namespace tarvex::host
