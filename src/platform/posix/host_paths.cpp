#include "platform/posix/host_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/dos_path.h"
#include "platform/failure_numbers.h"
#include "platform/host/drives.h"
#include "platform/io_result.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/host_directory_drive.h"
#include "platform/posix/platform_state.h"
#include "platform/upper_case.h"

namespace tarvex::posix {

namespace {

// Adds an entry's name to the host path of its directory.
void appendHostName(std::string& hostPath, const std::string& name) {
    if (hostPath != "/") hostPath += '/';
    hostPath += name;
}

// A listed directory is taken as one (if the host has changed it since,
// the path fails when it is used); anything else is asked again.
bool isDirectory(const std::string& hostPath, const ListedEntry& entry) {
    if (entry.type == DT_DIR) return true;
    struct stat info {};
    return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The key of a passed directory: the drive letter and the components as
// written, each after a backslash. The key of the first k components of a
// path is the beginning of the path's key, up to keyEnd.
std::string passedKeyOf(int drive, const std::vector<std::string>& components) {
    std::size_t size = 1;
    for (const std::string& component : components) size += component.size() + 1;
    std::string key;
    key.reserve(size);
    key += static_cast<char>('A' + drive);
    for (const std::string& component : components) {
        key += '\\';
        key += component;
    }
    return key;
}

// Where in the key of `components` the key of the first `count` of them ends.
std::size_t keyEnd(const std::vector<std::string>& components, std::size_t count) {
    std::size_t end = 1;
    for (std::size_t index = 0; index < count; ++index) end += components[index].size() + 1;
    return end;
}

// Room for the rest of a path to be added to what a walk starts from.
constexpr std::size_t roomToGrow = 64;

// How many of the leading components, more than `known`, a walk can take
// from the passed directories (those of a path to be written never),
// filling `result`.
std::size_t startFromPassed(const std::string& key, const std::vector<std::string>& components, std::size_t usable,
                            std::size_t known, HostPath& result) {
    PassedDirectories& passed = platform.passedDirectories;
    std::size_t end = keyEnd(components, usable);
    for (std::size_t count = usable; count > known; end -= components[--count].size() + 1) {
        if (const PassedDirectory* directory = passed.find(std::string_view(key).substr(0, end))) {
            result.dosPath.reserve(key.size() + 2);
            result.dosPath = directory->dosPath;
            result.hostPath.reserve(directory->hostPath.size() + roomToGrow);
            result.hostPath = directory->hostPath;
            return count;
        }
    }
    return 0;
}

// The current directory of `drive` is where the walk that last entered it
// found it, in the listings as they are now.
bool currentIsKnown(int drive) {
    const CurrentHostDirectory& last = platform.currentHostDirectory;
    return last.drive == drive && last.generation == listingsGeneration() &&
           last.components == platform.current.ofDrive[drive];
}

// How many of the leading components a walk can take from the current
// directory of `drive`, as the components of it or of a directory above
// it (the files of a directory and the Descript.Ion of its parent are
// opened from it), filling `result`.
std::size_t startFromCurrent(int drive, const std::vector<std::string>& components, std::size_t usable,
                             HostPath& result) {
    if (!currentIsKnown(drive)) return 0;
    const CurrentHostDirectory& current = platform.currentHostDirectory;
    const std::size_t most = std::min(usable, current.components.size());
    std::size_t count = 0;
    while (count < most && components[count] == current.components[count]) ++count;
    if (count == 0) return 0;
    result.hostPath.reserve(current.hostPath.size() + roomToGrow);
    result.hostPath = current.hostPath;
    for (std::size_t above = count; above < current.components.size(); ++above) {
        result.hostPath.resize(result.hostPath.rfind('/'));
    }
    result.dosPath = joinDosPath(drive, {});
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0) result.dosPath += '\\';
        result.dosPath += components[index];
    }
    return count;
}

// Where one step of a walk led.
enum class Step { failed, toDirectory, toOther };

// Takes the walk that has reached `result` on to the entry `component`
// names there (the last of the path when `last`). A failure is filled in
// as far as the walk came.
Step stepInto(HostPath& result, const std::string& component, bool last, Lookup lookup) {
    if (result.dosPath.back() != '\\') result.dosPath += '\\';
    const bool forWriting = last && lookup == Lookup::forCreate;
    const EntryFound found = findListedEntry(result.hostPath, component, forWriting);
    if (found.entry) {
        // The name the directory shows, also for an entry named by its host name.
        result.dosPath += found.entry->dosName;
        appendHostName(result.hostPath, found.entry->hostName);
        if (!last && !isDirectory(result.hostPath, *found.entry)) {
            result.failure = pathNotFound;
            result.reason = std::strerror(ENOTDIR);
            result.error = ENOTDIR;
            return Step::failed;
        }
        return found.entry->type == DT_DIR ? Step::toDirectory : Step::toOther;
    }
    result.dosPath += upperCased(component);
    if (forWriting && found.error == 0) {
        appendHostName(result.hostPath, hostNameFor(component));
        result.absent = true;
        return Step::toOther;
    }
    appendHostName(result.hostPath, utf8FromCp437(component));
    const int error = found.error != 0 ? found.error : ENOENT;
    result.failure = found.error != 0 ? failureNumberOf(error)
                     : last           ? fileNotFound
                                      : pathNotFound;
    result.reason = failureReasonOf(error);
    result.error = error;
    return Step::failed;
}

// Follows the resolved DOS components from the drive's host directory. The
// directories on the way are remembered, and so is a directory to enter:
// the next walks go to or through the current directory.
HostPath walk(int drive, const std::vector<std::string>& components, Lookup lookup) {
    startPathLookup();
    ResolvedParent& parent = platform.resolvedParent;
    parent.pathText.clear();
    parent.hostPath.clear();
    HostPath result;
    const std::string key = passedKeyOf(drive, components);
    const bool lastForWriting = lookup == Lookup::forCreate && !components.empty();
    const std::size_t usable = components.size() - (lastForWriting ? 1 : 0);
    const std::size_t fromCurrent = startFromCurrent(drive, components, usable, result);
    const std::size_t fromPassed = startFromPassed(key, components, usable, fromCurrent, result);
    const std::size_t start = std::max(fromCurrent, fromPassed);
    if (start == 0) {
        result.dosPath = joinDosPath(drive, {});
        result.hostPath.reserve(platform.drives[drive].hostRoot.size() + roomToGrow);
        result.hostPath = platform.drives[drive].hostRoot;
    }
    std::size_t passedEnd = keyEnd(components, start);
    for (std::size_t index = start; index < components.size(); ++index) {
        passedEnd += components[index].size() + 1;
        const bool last = index + 1 == components.size();
        if (last) {
            parent.dosPath = result.dosPath;
            parent.hostPath = result.hostPath;
            parent.generation = listingsGeneration();
        }
        const Step step = stepInto(result, components[index], last, lookup);
        if (step == Step::failed) {
            // Name the rest of the path as written, so that the message shows it whole.
            for (std::size_t rest = index + 1; rest < components.size(); ++rest) {
                result.dosPath += '\\' + upperCased(components[rest]);
                appendHostName(result.hostPath, utf8FromCp437(components[rest]));
            }
            return result;
        }
        if (!last || (lookup == Lookup::toEnter && step == Step::toDirectory)) {
            platform.passedDirectories.remember(key.substr(0, passedEnd), {result.dosPath, result.hostPath});
        }
    }
    return result;
}

}  // namespace

HostPath walkFromDriveRoot(int drive, const std::vector<std::string>& components, Lookup lookup) {
    return walk(drive, components, lookup);
}

namespace {

// The text of an absolute path up to the separator before its last
// component, which is a name ("C:\M\" of "C:\M\D00001"); empty for any other.
std::string_view parentTextOf(std::string_view dosPath) {
    const std::size_t cut = dosPath.find_last_of("\\/");
    if (cut == std::string_view::npos || cut < 2 || driveOfPath(dosPath) < 0 || !isPathSeparator(dosPath[2])) return {};
    const std::string_view name = dosPath.substr(cut + 1);
    if (name.empty() || name == "." || name == "..") return {};
    return dosPath.substr(0, cut + 1);
}

// Resolves the path into `result` from the directory that the last walk
// reached before its last component, when the path adds its last name to
// the same text (and the listings say what they said then); false, with
// nothing done, for any other path.
bool resolvedFromParent(const std::string& dosPath, std::string_view parentText, Lookup lookup, HostPath& result) {
    const ResolvedParent& parent = platform.resolvedParent;
    if (parentText.empty() || parentText != parent.pathText || parent.generation != listingsGeneration() ||
        !host::driveIsThere(driveOfPath(dosPath))) {
        return false;
    }
    startPathLookup();
    result.dosPath = parent.dosPath;
    result.hostPath.reserve(parent.hostPath.size() + roomToGrow);
    result.hostPath = parent.hostPath;
    stepInto(result, dosPath.substr(parentText.size()), true, lookup);
    return true;
}

// The path resolved by its drive's backend, from the drive's root or from
// what the walks keep; the directory that a walk reached before the last
// component is kept with the text that led there.
HostPath resolvedInFull(const std::string& dosPath, std::string_view parentText, Lookup lookup) {
    const std::uint64_t generation = listingsGeneration();
    host::DrivePath target = host::drivePathOf(dosPath);
    if (target.failure == 0) {
        HostPath path = DriveBackend::of(target.drive).resolve(target.components, lookup);
        ResolvedParent& parent = platform.resolvedParent;
        // A host directory's walk has just filled in the directory it reached before its last component.
        const bool walked = !platform.drives[target.drive].hostRoot.empty() && !parent.hostPath.empty();
        if (path.failure == 0 && walked && generation == listingsGeneration()) parent.pathText = parentText;
        return path;
    }
    if (!target.aboveRoot) return {target.failure, dosPath, "", std::move(target.reason)};
    return {target.failure, dosPath, platform.drives[target.drive].hostRoot, std::move(target.reason), ENOENT};
}

}  // namespace

HostPath hostPathOf(const std::string& dosPath, Lookup lookup) {
    const std::string_view parentText = parentTextOf(dosPath);
    HostPath path;
    if (!resolvedFromParent(dosPath, parentText, lookup, path)) path = resolvedInFull(dosPath, parentText, lookup);
    return path;
}

std::string dosNameOf(const std::string& hostName) {
    // Plain ASCII, as most names are, reads as itself, with no copy to convert it.
    return upperCased(readsAsItselfInCp437(hostName) ? hostName : cp437FromUtf8(hostName, '_'));
}

std::string hostNameFor(const std::string& dosName) { return utf8FromCp437(upperCased(dosName)); }

namespace {

// The subdirectory that a path names alone below the current directory,
// "NAME" or ".\NAME" in capitals (as the current directory is kept); empty
// for any other path.
std::string_view subdirectoryNamed(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') return {};
    if (path.starts_with(".\\")) path.remove_prefix(2);
    if (path.empty() || path == "." || path == "..") return {};
    const bool plain = std::all_of(path.begin(), path.end(), [](char c) {
        return !isPathSeparator(c) && upperCase(c) == c;
    });
    return plain ? path : std::string_view();
}

}  // namespace

// Filled in place, so that its strings keep their room from one
// directory to the next.
void rememberCurrentHostDirectory(int drive, const std::string& hostPath) {
    CurrentHostDirectory& last = platform.currentHostDirectory;
    last.drive = drive;
    last.components = platform.current.ofDrive[drive];
    last.generation = listingsGeneration();
    last.hostPath = hostPath;
}

bool enterParentOfKnownDirectory() {
    CurrentHostDirectory& last = platform.currentHostDirectory;
    const int drive = platform.current.drive;
    std::vector<std::string>& components = platform.current.ofDrive[drive];
    if (!platform.drives[drive].currentEntered || components.empty() || !currentIsKnown(drive)) return false;
    components.pop_back();
    last.components.pop_back();
    const std::size_t slash = last.hostPath.rfind('/');
    last.hostPath.resize(slash == 0 ? 1 : slash);  // the root "/" keeps its slash
    return true;
}

bool enterSubdirectoryOfKnownDirectory(const std::string& path) {
    const int drive = platform.current.drive;
    const std::string_view name = subdirectoryNamed(path);
    if (name.empty() || platform.drives[drive].hostRoot.empty() || !currentIsKnown(drive)) return false;
    CurrentHostDirectory& last = platform.currentHostDirectory;
    startPathLookup();
    const EntryFound found = findListedEntry(last.hostPath, std::string(name), false);
    if (!found.entry || found.entry->type != DT_DIR || last.generation != listingsGeneration()) return false;
    const std::size_t parentEnd = last.hostPath.size();
    appendHostName(last.hostPath, found.entry->hostName);
    if (hostEnterError(last.hostPath, Lookup::toEnter) != 0) {
        last.hostPath.resize(parentEnd);
        return false;
    }
    platform.current.ofDrive[drive].push_back(found.entry->dosName);
    last.components.push_back(found.entry->dosName);
    platform.drives[drive].currentEntered = true;
    return true;
}

std::string currentHostDirectory() {
    const CurrentHostDirectory& last = platform.currentHostDirectory;
    const int drive = platform.current.drive;
    if (!currentIsKnown(drive)) {
        rememberCurrentHostDirectory(drive, walk(drive, platform.current.ofDrive[drive], Lookup::toEnter).hostPath);
    }
    return last.hostPath;
}

void setIoResultFromErrno(int error, const char* operation, const std::string& dosPath,
                          const std::string& hostPath) {
    setIoResult({failureNumberOf(error), operation, dosPath, hostPath, failureReasonOf(error)});
}

void setIoResultFromLookup(const HostPath& path, const char* operation) {
    setIoResult({path.failure, operation, path.dosPath, path.hostPath, path.reason});
}

}  // namespace tarvex::posix
