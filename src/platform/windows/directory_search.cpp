// The directory search on Windows: the current directory is listed once per
// findFirst, every entry is given its DOS name and attribute bits, and the
// portable part selects and orders the matches.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/directory_search.h"
#include "platform/dos_path.h"
#include "platform/entry_attributes.h"
#include "platform/host/search_results.h"
#include "platform/windows/drive_backends.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/system_drive.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex {

namespace {

constexpr std::wstring_view verbatimPrefix = L"\\\\?\\";

struct HostEntry {
    std::wstring hostName;
    std::string dosName;
    DWORD attributes = 0;  // as the listing gives them
};

struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What every entry of one listing is measured against.
struct ListingContext {
    std::wstring hostDirectory;
    std::string dosDirectory;  // the current directory, DOS form
    std::uint8_t mask = 0;
    // A search with the directory bit is a search for subdirectories: the
    // caller passes over the files it hands out, so they are not probed.
    bool wantsFiles = false;
    bool wantsDirectories = false;
    // The current directory and those above it; found when a link is met.
    std::optional<std::vector<FileIdentity>> ancestors;
};

bool isNotFound(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

std::wstring inDirectory(const std::wstring& directory, const std::wstring& name) {
    return directory.back() == L'\\' ? directory + name : directory + L'\\' + name;
}

std::optional<std::vector<HostEntry>> readEntries(const std::wstring& hostDirectory) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(inDirectory(hostDirectory, L"*").c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<HostEntry>{};  // an empty root
        return std::nullopt;
    }
    std::vector<win32::ListedName> names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back({name, found.dwFileAttributes});
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    win32::applyViewToListing(hostDirectory, names);
    std::vector<HostEntry> entries;
    entries.reserve(names.size());
    for (win32::ListedName& listed : names) {
        entries.push_back({std::move(listed.name), {}, listed.attributes});
        entries.back().dosName = win32::dosNameOf(entries.back().hostName);
    }
    return entries;
}

// The name that a lookup of `entry`'s DOS name finds without searching.
bool foundAsWritten(const HostEntry& entry) {
    const std::wstring written = win32::wideFromCp437(entry.dosName);
    return ::CompareStringOrdinal(entry.hostName.data(), static_cast<int>(entry.hostName.size()), written.data(),
                                  static_cast<int>(written.size()), TRUE) == CSTR_EQUAL;
}

// Of the entries that share a DOS name, the one that a lookup of the name
// leads to: the one Windows finds under the name itself, else the first in
// the order of the names' characters.
std::vector<HostEntry> entriesByLookup(std::vector<HostEntry> entries) {
    auto lookupOrder = [](const HostEntry& a, const HostEntry& b) {
        if (a.dosName != b.dosName) return a.dosName < b.dosName;
        const bool aWritten = foundAsWritten(a);
        const bool bWritten = foundAsWritten(b);
        if (aWritten != bWritten) return aWritten;
        return a.hostName < b.hostName;
    };
    std::sort(entries.begin(), entries.end(), lookupOrder);
    const auto sameDosName = [](const HostEntry& a, const HostEntry& b) { return a.dosName == b.dosName; };
    entries.erase(std::unique(entries.begin(), entries.end(), sameDosName), entries.end());
    return entries;
}

HANDLE openToProbe(const std::wstring& path, DWORD access) {
    return win32::openInView(path, access, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
}

std::optional<FileIdentity> identityOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

std::optional<FileIdentity> identityOf(const std::wstring& path) {
    const HANDLE handle = openToProbe(path, FILE_READ_ATTRIBUTES);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> identity = identityOf(handle);
    ::CloseHandle(handle);
    return identity;
}

// The length of "X:\" (or "\\?\X:\") at the start of `path`; 0 when it
// starts otherwise.
std::size_t rootLength(std::wstring_view path) {
    const std::size_t start = path.starts_with(verbatimPrefix) ? verbatimPrefix.size() : 0;
    if (path.size() < start + 3 || path[start + 1] != L':' || path[start + 2] != L'\\') return 0;
    return start + 3;
}

// `path` and every directory above it.
std::vector<std::wstring> pathAndAncestors(const std::wstring& path) {
    const std::size_t root = rootLength(path);
    if (root == 0) return {path};
    std::vector<std::wstring> paths{path.substr(0, root)};
    for (std::size_t end = path.find(L'\\', root);; end = path.find(L'\\', end + 1)) {
        std::wstring prefix = path.substr(0, end);
        if (prefix.size() > root) paths.push_back(std::move(prefix));
        if (end == std::wstring::npos) return paths;
    }
}

std::wstring finalPathOf(const std::wstring& path) {
    const HANDLE handle = openToProbe(path, FILE_READ_ATTRIBUTES);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    ::CloseHandle(handle);
    final.resize(length < final.size() ? length : 0);
    return final;
}

// The current directory and its ancestors, both along the path it was
// reached by (through links) and where it really is; a directory link that
// leads to one of them leads the search in a circle.
std::vector<FileIdentity> ancestorsOf(const std::wstring& hostDirectory) {
    std::vector<std::wstring> paths = pathAndAncestors(hostDirectory);
    const std::wstring final = finalPathOf(hostDirectory);
    if (!final.empty()) {
        const std::vector<std::wstring> real = pathAndAncestors(final);
        paths.insert(paths.end(), real.begin(), real.end());
    }
    std::vector<FileIdentity> ancestors;
    for (const std::wstring& path : paths) {
        const std::optional<FileIdentity> identity = identityOf(path);
        if (identity && std::find(ancestors.begin(), ancestors.end(), *identity) == ancestors.end()) {
            ancestors.push_back(*identity);
        }
    }
    return ancestors;
}

// The bits that the listing tells without a closer look; the others only
// add to them.
std::uint8_t listedAttributes(const HostEntry& entry) {
    std::uint8_t attributes = 0;
    if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) attributes |= directoryBit;
    if ((entry.attributes & FILE_ATTRIBUTE_HIDDEN) != 0 || entry.hostName.front() == L'.') attributes |= hiddenBit;
    if ((entry.attributes & FILE_ATTRIBUTE_SYSTEM) != 0) attributes |= systemBit;
    return attributes;
}

bool isLink(const HostEntry& entry) { return (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// The facts of a directory; nothing for a link that leads nowhere.
std::optional<EntryFacts> directoryFacts(ListingContext& context, const HostEntry& entry, EntryFacts facts) {
    facts.kind = EntryType::directory;
    facts.pathTooLong = dosPathTooLong(context.dosDirectory, entry.dosName);
    facts.enterable = true;
    if (!context.wantsDirectories) return facts;  // passed over whatever it is
    const HANDLE directory = openToProbe(inDirectory(context.hostDirectory, entry.hostName),
                                         FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE);
    if (directory == INVALID_HANDLE_VALUE) {
        if (isLink(entry) && isNotFound(::GetLastError())) return std::nullopt;
        facts.enterable = false;
        return facts;
    }
    if (isLink(entry)) {
        if (!context.ancestors) context.ancestors = ancestorsOf(context.hostDirectory);
        const std::optional<FileIdentity> identity = identityOf(directory);
        facts.loopsBack = identity && std::find(context.ancestors->begin(), context.ancestors->end(), *identity) !=
                                          context.ancestors->end();
    }
    ::CloseHandle(directory);
    return facts;
}

// The facts of a file; nothing for a link that leads nowhere.
std::optional<EntryFacts> fileFacts(const ListingContext& context, const HostEntry& entry, EntryFacts facts) {
    facts.kind = EntryType::regularFile;
    facts.readable = true;
    if (!context.wantsFiles && !isLink(entry)) return facts;  // passed over by the caller
    const HANDLE file = openToProbe(inDirectory(context.hostDirectory, entry.hostName), GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) {
        if (isLink(entry) && isNotFound(::GetLastError())) return std::nullopt;
        facts.readable = false;
        return facts;
    }
    if (::GetFileType(file) != FILE_TYPE_DISK) facts.kind = EntryType::other;
    ::CloseHandle(file);
    return facts;
}

std::optional<std::uint8_t> attributesOf(ListingContext& context, const HostEntry& entry) {
    // The read-only bit is the system's own (files on a CD-ROM have it).
    const EntryFacts facts{.writable = true};
    const std::optional<EntryFacts> found = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                                ? directoryFacts(context, entry, facts)
                                                : fileFacts(context, entry, facts);
    if (!found) return std::nullopt;
    auto attributes = static_cast<std::uint8_t>(tarvex::attributesOf(*found) | listedAttributes(entry));
    if ((entry.attributes & FILE_ATTRIBUTE_READONLY) != 0) attributes |= readOnlyBit;
    return attributes;
}

// Every entry that the pattern and the mask may select, with its bits; a
// link that leads nowhere is left out. Only these are looked at closely.
std::vector<FoundEntry> describedEntries(ListingContext& context, const std::vector<HostEntry>& entries,
                                         const std::string& pattern) {
    std::vector<FoundEntry> found;
    for (const HostEntry& entry : entries) {
        if (!matchesWildcard(pattern, entry.dosName)) continue;
        if (!selectedByMask(listedAttributes(entry), context.mask)) continue;
        const std::optional<std::uint8_t> attributes = attributesOf(context, entry);
        if (attributes) found.push_back({*attributes, entry.dosName});
    }
    return found;
}

}  // namespace

std::optional<std::vector<FoundEntry>> win32::listCurrentSystemDirectory(const std::string& dosDirectory,
                                                                         const std::string& pattern,
                                                                         std::uint8_t mask) {
    ListingContext context;
    context.hostDirectory = win32::currentHostDirectory();
    const std::optional<std::vector<HostEntry>> entries = readEntries(context.hostDirectory);
    if (!entries) return std::nullopt;
    context.dosDirectory = dosDirectory;
    context.mask = mask;
    context.wantsFiles = (mask & directoryBit) == 0;
    context.wantsDirectories = (mask & directoryBit) != 0;
    return describedEntries(context, entriesByLookup(*entries), pattern);
}

std::string host::driveLabel(int drive) { return win32::DriveBackend::of(drive).label(); }

}  // namespace tarvex
