#include "platform/windows/windows_paths.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/dos_path.h"
#include "platform/failure_numbers.h"
#include "platform/io_result.h"
#include "platform/upper_case.h"
#include "platform/windows/drive_backends.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/system_drive.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_api.h"

namespace tarvex::win32 {

namespace {

std::wstring driveRoot(int drive) { return {static_cast<wchar_t>(L'A' + drive), L':', L'\\'}; }

// `directory` must not be empty. A root already ends in a backslash, so `C:\` and `A` give `C:\A`
// without doubling it.
std::wstring joinHost(const std::wstring& directory, const std::wstring& name) {
    return directory.back() == L'\\' ? directory + name : directory + L'\\' + name;
}

// An underscore may be a real one or the replacement for a character that code page 437 lacks; the
// text alone cannot tell, so only such names are worth a search.
bool holdsStandIn(const std::string& component) {
    return component.find(nameReplacement) != std::string::npos;
}

// Neither field set means that the directory was read and no entry matched.
struct EntryLookup {
    std::optional<std::wstring> hostName;  // the entry found
    unsigned long error = 0;               // why the directory could not be read
};

// The entry of `hostDirectory` whose DOS name is `component` upper-cased:
// the first such name in the order of its characters.
EntryLookup findByDosName(const std::wstring& hostDirectory, const std::string& component) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(joinHost(hostDirectory, L"*").c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return {std::nullopt, ::GetLastError()};
    std::vector<ListedName> names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back({name, found.dwFileAttributes});
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    // Must come before the matching, so that names hidden by a preview are not found and its new
    // ones are.
    applyViewToListing(hostDirectory, names);
    const std::string wanted = upperCased(component);
    EntryLookup lookup;
    for (const ListedName& listed : names) {
        // Several entries can share a DOS name: `Ж1` and `Ш1` both read as `_1`. The smallest
        // name, here `Ж1`, wins, so the result does not depend on the order in which the file
        // system lists them.
        if (lookup.hostName && listed.name >= *lookup.hostName) continue;
        if (dosNameOf(listed.name) == wanted) lookup.hostName = listed.name;
    }
    return lookup;
}

// When this is false the callers read `GetLastError` for the reason, so no other system call may
// come in between.
bool exists(const std::wstring& hostPath) { return attributesInView(hostPath) != INVALID_FILE_ATTRIBUTES; }

bool isDirectory(const std::wstring& hostPath) {
    const DWORD attributes = attributesInView(hostPath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// DOS programs tell a missing file from a missing directory on the way to it, so the error depends
// on whether the component is the last.
unsigned long notFoundError(bool last) { return last ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND; }

bool isNotFound(unsigned long error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

void failWith(HostPath& result, unsigned long error) {
    result.failure = failureNumberOf(error);
    result.reason = systemReason(error);
    result.error = error;
}

// Moves `result` on to the entry `hostPath`, which must be a directory
// unless it is the last.
bool enter(HostPath& result, const std::wstring& hostPath, bool last) {
    // Set before the check, so that a failure names the entry that is no directory.
    result.hostPath = hostPath;
    if (last || isDirectory(hostPath)) return true;
    failWith(result, ERROR_PATH_NOT_FOUND);
    return false;
}

// One component onto `result`: the entry as written, else the one with
// that DOS name, else (creating) the upper-cased DOS name. False when it
// failed (the failure is set).
bool stepInto(HostPath& result, const std::string& component, bool last, Lookup lookup) {
    const std::wstring asWritten = joinHost(result.hostPath, wideFromCp437(component));
    if (exists(asWritten)) return enter(result, asWritten, last);
    // Taken at once, because the search below makes system calls that overwrite it.
    unsigned long error = ::GetLastError();
    if (isNotFound(error) && holdsStandIn(component)) {
        const EntryLookup found = findByDosName(result.hostPath, component);
        if (found.hostName) return enter(result, joinHost(result.hostPath, *found.hostName), last);
        // A directory that cannot be read says more than "not found", so its error replaces the
        // first one. It also rules out the create below.
        if (found.error != 0 && !isNotFound(found.error)) error = found.error;
    }
    // Only the last component may be new; a missing directory on the way stays a failure.
    if (isNotFound(error) && last && lookup == Lookup::forCreate) {
        result.hostPath = joinHost(result.hostPath, wideFromCp437(upperCased(component)));
        return true;
    }
    result.hostPath = asWritten;
    failWith(result, isNotFound(error) ? notFoundError(last) : error);
    return false;
}

// Follows the components one by one from the drive's root: the slow way,
// for a path that Windows does not find as it is written.
HostPath walk(int drive, const std::vector<std::string>& components, Lookup lookup) {
    // The DOS path of the root already ends in a separator, so one is added only from the second
    // component on.
    HostPath result{0, joinDosPath(drive, {}), driveRoot(drive), ""};
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (index > 0) result.dosPath += '\\';
        result.dosPath += upperCased(components[index]);
        // Each step extends `result.hostPath`, and the next component is looked up below the entry
        // really found, not below the name as written.
        if (stepInto(result, components[index], index + 1 == components.size(), lookup)) continue;
        // Name the rest of the path as written, so that the message shows it whole.
        for (std::size_t rest = index + 1; rest < components.size(); ++rest) {
            result.dosPath += '\\' + upperCased(components[rest]);
            result.hostPath = joinHost(result.hostPath, wideFromCp437(components[rest]));
        }
        return result;
    }
    return result;
}

// The components joined onto the drive's root, as they are written.
HostPath directPath(int drive, const std::vector<std::string>& components) {
    HostPath direct{0, joinDosPath(drive, {}), driveRoot(drive), ""};
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (index > 0) direct.dosPath += '\\';
        direct.dosPath += upperCased(components[index]);
        direct.hostPath = joinHost(direct.hostPath, wideFromCp437(components[index]));
    }
    return direct;
}

// The path as it is written; the walk only when Windows does not find it
// and a component may stand for another name.
HostPath resolve(int drive, std::vector<std::string> components, Lookup lookup) {
    // Kept whole, so that a failure can show the full path as it was written.
    HostPath direct = directPath(drive, components);
    if (exists(direct.hostPath)) return direct;
    const unsigned long error = ::GetLastError();
    // Windows reports "file not found" when only the last name is missing and "path not found"
    // when a directory before it is. Only the first case lets a new file be made; a path without
    // components is the root and can't be new.
    const bool lastIsNew = lookup == Lookup::forCreate && error == ERROR_FILE_NOT_FOUND && !components.empty();
    if (lastIsNew && !holdsStandIn(components.back())) {
        // New files get upper-case names while the directories keep their spelling:
        // `Data\letter.txt` is created as `Data\LETTER.TXT`.
        components.back() = upperCased(components.back());
        return directPath(drive, components);
    }
    // A last name with an underscore comes here even for a create, because it may stand for an
    // existing entry. Without any underscore the walk could find nothing more, so the error
    // stands.
    if (isNotFound(error) && std::any_of(components.begin(), components.end(), holdsStandIn)) {
        return walk(drive, components, lookup);
    }
    failWith(direct, error);
    return direct;
}

}  // namespace

HostPath resolveOnSystemDrive(int drive, const std::vector<std::string>& components, Lookup lookup) {
    return resolve(drive, components, lookup);
}

// Has three outcomes: the backend's own result, a failure with no host path, and, for a path that
// climbs above the root, a failure that names the drive's root and carries a Windows error.
HostPath hostPathOf(const std::string& dosPath, Lookup lookup) {
    host::DrivePath target = host::drivePathOf(dosPath);
    if (target.failure == 0) return DriveBackend::of(target.drive).resolve(target.components, lookup);
    if (!target.aboveRoot) return {target.failure, dosPath, L"", std::move(target.reason)};
    return {target.failure, dosPath, driveRoot(target.drive), std::move(target.reason), ERROR_PATH_NOT_FOUND};
}

std::string dosNameOf(std::wstring_view hostName) { return upperCased(cp437FromWide(hostName, nameReplacement)); }

// Corrects the last name only; the directories before it stay as given. With an entry
// `Letter.TXT`, `C:\DATA\letter.txt` becomes `C:\DATA\Letter.TXT`. A path that is not found comes
// back unchanged.
std::wstring spelledAsOnDisk(const std::wstring& hostPath) {
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileExW(hostPath.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return hostPath;
    ::FindClose(search);
    // Without a backslash `find_last_of` gives `npos`, and adding 1 wraps it to 0, so the whole
    // text is the name.
    const std::size_t nameStart = hostPath.find_last_of(L'\\') + 1;
    return hostPath.substr(0, nameStart) + found.cFileName;
}

std::wstring currentHostDirectory() {
    const int drive = platform.current.drive;
    // A failed lookup is not reported: the caller then gets the path that was tried.
    return resolve(drive, platform.current.ofDrive[drive], Lookup::existing).hostPath;
}

std::string hostPathForMessages(const std::string& dosPath, const std::wstring& hostPath) {
    // No Windows file name can contain `?`, so a replaced character stands out. `C:\_1` found as
    // `C:\Ж1` gives `C:\?1`, which differs and is shown, while `C:\Data` against `C:\DATA` differs
    // only in case and gives an empty text.
    const std::string text = cp437FromWide(hostPath, '?');
    return upperCased(text) == upperCased(dosPath) ? std::string() : text;
}

void setIoResultFromError(unsigned long error, const char* operation, const std::string& dosPath,
                          const std::wstring& hostPath) {
    setIoResult({failureNumberOf(error), operation, dosPath, hostPathForMessages(dosPath, hostPath),
                 systemReason(error)});
}

// Uses the failure and reason stored by the lookup, since the system's last error may have changed
// by now.
void setIoResultFromLookup(const HostPath& path, const char* operation) {
    setIoResult({path.failure, operation, path.dosPath, hostPathForMessages(path.dosPath, path.hostPath),
                 path.reason});
}

}  // namespace tarvex::win32
