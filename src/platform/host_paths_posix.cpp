/*
 * Translates DOS paths into host paths on a file system that tells upper from lower case. A path
 * is parsed, joined to the current directory of its drive, and then walked one component at a
 * time, with each host directory searched for an entry that fits. The result carries both
 * spellings of the path and, on failure, a number and a reason; nothing becomes pending until a
 * caller passes it to setIoResultFromLookup. Drives and current directories come from the shared
 * platform state.
 */
#include "platform/host_paths_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/dos_path.h"
#include "platform/drives_posix.h"
#include "platform/io_result.h"
#include "platform/platform_state_posix.h"
#include "platform/upper_case.h"

namespace tarvex::posix {

namespace {

constexpr std::uint16_t fileNotFound = 2;
constexpr std::uint16_t pathNotFound = 3;
constexpr std::uint16_t invalidDriveNumber = 15;

struct EntryLookup {
    std::optional<std::string> hostName;  // the entry found
    int error = 0;                        // errno when the directory could not be read
};

// The entry of `hostDirectory` that the DOS component `component` names:
// the host name that matches it byte for byte, else the first host name in
// byte order whose DOS name is the component upper-cased.
EntryLookup findEntry(const std::string& hostDirectory, const std::string& component) {
    const std::string exactName = utf8FromCp437(component);
    const std::string exactPath = hostDirectory + "/" + exactName;
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as an entry. This
    // exact match also spares listing the directory.
    if (::lstat(exactPath.c_str(), &info) == 0) return {exactName, 0};

    DIR* directory = ::opendir(hostDirectory.c_str());
    // The error is kept apart from "no such entry", because walk may create a name only in a
    // directory that it could read.
    if (directory == nullptr) return {std::nullopt, errno};
    const std::string wanted = upperCased(component);
    EntryLookup lookup;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Keeps the smallest match, so the result does not depend on the order of the listing. For
        // Readme.txt, with readme.TXT and README.txt present, README.txt wins, as R sorts before
        // r.
        if (lookup.hostName && name >= *lookup.hostName) continue;
        if (dosNameOf(name) == wanted) lookup.hostName = name;
    }
    ::closedir(directory);
    return lookup;
}

std::string joinHost(const std::string& directory, const std::string& name) {
    return directory == "/" ? "/" + name : directory + "/" + name;
}

bool isDirectory(const std::string& hostPath) {
    struct stat info {};
    // stat follows links, so a link to a directory can be walked through.
    return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string driveLetterText(int drive) {
    return std::string(1, static_cast<char>('A' + drive)) + ":";
}

HostPath invalidDrive(const std::string& dosPath, int drive) {
    return {invalidDriveNumber, dosPath, "", driveMissingReason(drive)};
}

// Follows the resolved DOS components from the drive's host directory.
HostPath walk(int drive, const std::vector<std::string>& components, Lookup lookup) {
    HostPath result{0, joinDosPath(drive, {}), platform.drives[drive].hostRoot, ""};
    for (std::size_t index = 0; index < components.size(); ++index) {
        const bool last = index + 1 == components.size();
        const std::string& component = components[index];
        // The text starts as the drive's root, so only the second and later components add a
        // separator: DATA, then \X.TXT.
        if (index > 0) result.dosPath += '\\';
        result.dosPath += upperCased(component);

        const EntryLookup found = findEntry(result.hostPath, component);
        if (found.hostName) {
            result.hostPath = joinHost(result.hostPath, *found.hostName);
            // Only a component with more after it must be a directory; the last one may be of any
            // kind, and the caller tests it.
            if (!last && !isDirectory(result.hostPath)) {
                result.failure = pathNotFound;
                result.reason = std::strerror(ENOTDIR);
            }
        } else if (last && lookup == Lookup::forCreate && found.error == 0) {
            // For a create, the last component alone may be missing. The new entry gets the
            // upper-cased name, whatever case the caller wrote.
            result.hostPath = joinHost(result.hostPath, hostNameFor(component));
        } else {
            result.hostPath = joinHost(result.hostPath, utf8FromCp437(component));
            const int error = found.error != 0 ? found.error : ENOENT;
            // An unreadable directory gives the number for its own error. Otherwise the place of
            // the gap decides: for A\B\C, a missing C gives 2 and a missing A or B gives 3.
            result.failure = found.error != 0 ? failureNumberOf(error)
                             : last           ? fileNotFound
                                              : pathNotFound;
            result.reason = std::strerror(error);
        }
        if (result.failure != 0) {
            // Name the rest of the path as written, so that the message shows it whole.
            for (std::size_t rest = index + 1; rest < components.size(); ++rest) {
                result.dosPath += '\\' + upperCased(components[rest]);
                result.hostPath = joinHost(result.hostPath, utf8FromCp437(components[rest]));
            }
            return result;
        }
    }
    return result;
}

}  // namespace

HostPath hostPathOf(const std::string& dosPath, Lookup lookup) {
    const DosPathText parsed = parseDosPath(dosPath);
    // A drive letter alone passes this test and stands for that drive's current directory.
    if (parsed.drive == noDrive && !parsed.fromRoot && parsed.components.empty()) {
        return {pathNotFound, dosPath, "", "no path given"};
    }
    const int drive = parsed.drive == noDrive ? platform.currentDrive : parsed.drive;
    // Must come before the drive number is used as an index into the drives.
    if (!driveIsThere(drive)) return invalidDrive(dosPath, drive);

    std::vector<std::string> components;
    // A relative path starts from the current directory of its own drive, not of the current
    // drive: with DATA current on D, D:X becomes DATA, X.
    if (!parsed.fromRoot) components = platform.drives[drive].currentDirectory;
    if (!appendComponents(components, parsed.components)) {
        return {pathNotFound, dosPath, platform.drives[drive].hostRoot,
                "the path goes above the root of drive " + driveLetterText(drive)};
    }
    return walk(drive, components, lookup);
}

// Several host names can share one DOS name, as a.txt and A.TXT do, so the way back needs a search
// of the directory (findEntry).
std::string dosNameOf(const std::string& hostName) {
    return upperCased(cp437FromUtf8(hostName, '_'));
}

std::string hostNameFor(const std::string& dosName) { return utf8FromCp437(upperCased(dosName)); }

// The current directory is stored as DOS components, so its host path is looked up anew at each
// call. If a component is gone, walk still returns the whole path, and its failure is not passed
// on.
std::string currentHostDirectory() {
    const int drive = platform.currentDrive;
    return walk(drive, platform.drives[drive].currentDirectory, Lookup::existing).hostPath;
}

// Takes the error as a value, so the caller must read errno before another call can change it.
void setIoResultFromErrno(int error, const char* operation, const std::string& dosPath,
                          const std::string& hostPath) {
    setIoResult({failureNumberOf(error), operation, dosPath, hostPath, std::strerror(error)});
}

void setIoResultFromLookup(const HostPath& path, const char* operation) {
    setIoResult({path.failure, operation, path.dosPath, path.hostPath, path.reason});
}

}  // namespace tarvex::posix
