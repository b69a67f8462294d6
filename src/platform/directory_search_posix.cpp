// The directory search on a POSIX host: the current directory is read once
// per findFirst, every entry is given its DOS name and attribute bits, and
// the portable part selects and orders the matches.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/directory_search.h"
#include "platform/entry_attributes.h"
#include "platform/host_paths_posix.h"
#include "platform/search_results.h"
#include "platform/volume_label_posix.h"

namespace tarvex {

namespace {

constexpr std::size_t dosPathMaximum = 255;

struct HostEntry {
    std::string hostName;
    std::string dosName;
};

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

// What every entry of one listing is measured against.
struct ListingContext {
    int directoryFd = -1;
    std::string dosDirectory;                // the current directory, DOS form
    std::vector<FileIdentity> ancestors;     // the current directory and those above it
    bool readOnlyMount = false;
};

std::vector<HostEntry> readEntries(DIR* directory) {
    std::vector<HostEntry> entries;
    while (const dirent* found = ::readdir(directory)) {
        const std::string name = found->d_name;
        if (name == "." || name == "..") continue;
        entries.push_back({name, posix::dosNameOf(name)});
    }
    return entries;
}

// Of the entries that share a DOS name, the one that a lookup of the name
// leads to: the one whose host name is the name itself, else the first in
// byte order of host names.
std::vector<HostEntry> entriesByLookup(std::vector<HostEntry> entries) {
    auto lookupOrder = [](const HostEntry& a, const HostEntry& b) {
        if (a.dosName != b.dosName) return a.dosName < b.dosName;
        const bool aExact = a.hostName == posix::hostNameFor(a.dosName);
        const bool bExact = b.hostName == posix::hostNameFor(b.dosName);
        if (aExact != bExact) return aExact;
        return a.hostName < b.hostName;
    };
    std::sort(entries.begin(), entries.end(), lookupOrder);
    const auto sameDosName = [](const HostEntry& a, const HostEntry& b) { return a.dosName == b.dosName; };
    entries.erase(std::unique(entries.begin(), entries.end(), sameDosName), entries.end());
    return entries;
}

// The current directory and its ancestors, both along the path it was
// reached by (through links) and on the host; a directory entry that is
// one of them leads the search in a circle.
std::vector<FileIdentity> ancestorsOf(const std::string& hostDirectory) {
    std::vector<FileIdentity> ancestors;
    struct stat info {};
    for (std::size_t end = hostDirectory.size(); end != std::string::npos && end > 0;
         end = hostDirectory.rfind('/', end - 1)) {
        if (::stat(hostDirectory.substr(0, end).c_str(), &info) == 0) ancestors.push_back(identityOf(info));
    }
    int fd = ::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0 && ::fstat(fd, &info) == 0) {
        const FileIdentity here = identityOf(info);
        const bool seen = std::find(ancestors.begin(), ancestors.end(), here) != ancestors.end();
        if (!seen) ancestors.push_back(here);
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
        struct stat parentInfo {};
        if (fd >= 0 && ::fstat(fd, &parentInfo) == 0 && identityOf(parentInfo) == here) break;  // the root
    }
    if (fd >= 0) ::close(fd);
    if (::stat("/", &info) == 0) ancestors.push_back(identityOf(info));
    return ancestors;
}

bool allowed(const ListingContext& context, const std::string& name, int mode) {
    return ::faccessat(context.directoryFd, name.c_str(), mode, AT_EACCESS) == 0;
}

bool dosPathTooLong(const ListingContext& context, const std::string& dosName) {
    const std::string& directory = context.dosDirectory;
    const std::size_t separator = directory.empty() || directory.back() == '\\' ? 0 : 1;
    return directory.size() + separator + dosName.size() > dosPathMaximum;
}

EntryFacts factsOf(const ListingContext& context, const HostEntry& entry, const struct stat& info) {
    EntryFacts facts;
    facts.hiddenName = entry.hostName.front() == '.';
    facts.readOnlyMount = context.readOnlyMount;
    if (S_ISDIR(info.st_mode)) {
        facts.kind = EntryKind::directory;
        facts.enterable = allowed(context, entry.hostName, X_OK);
        const FileIdentity identity = identityOf(info);
        facts.loopsBack = std::find(context.ancestors.begin(), context.ancestors.end(), identity) !=
                          context.ancestors.end();
        facts.pathTooLong = dosPathTooLong(context, entry.dosName);
    } else if (S_ISREG(info.st_mode)) {
        facts.kind = EntryKind::regularFile;
        facts.readable = allowed(context, entry.hostName, R_OK);
        facts.writable = allowed(context, entry.hostName, W_OK);
    }
    return facts;
}

// Every entry with its bits; a link that leads nowhere is left out.
std::vector<FoundEntry> describedEntries(const ListingContext& context, const std::vector<HostEntry>& entries) {
    std::vector<FoundEntry> found;
    for (const HostEntry& entry : entries) {
        struct stat info {};
        if (::fstatat(context.directoryFd, entry.hostName.c_str(), &info, 0) != 0) continue;
        found.push_back({attributesOf(factsOf(context, entry, info)), entry.dosName});
    }
    return found;
}

bool onReadOnlyMount(int directoryFd) {
    struct statvfs fileSystem {};
    return ::fstatvfs(directoryFd, &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY) != 0;
}

void searchCurrentDirectory(const std::string& pattern, std::uint8_t mask, SearchEntry& entry) {
    const std::string hostDirectory = posix::currentHostDirectory();
    DIR* directory = ::opendir(hostDirectory.c_str());
    if (directory == nullptr) {
        failSearch(entry);
        return;
    }
    ListingContext context;
    context.directoryFd = ::dirfd(directory);
    context.dosDirectory = currentDirectory(0, std::string::npos);
    context.ancestors = ancestorsOf(hostDirectory);
    context.readOnlyMount = onReadOnlyMount(context.directoryFd);
    std::vector<FoundEntry> listing = describedEntries(context, entriesByLookup(readEntries(directory)));
    ::closedir(directory);
    startSearch(entry, std::move(listing), pattern, mask);
}

void searchVolumeLabel(const std::string& pattern, SearchEntry& entry) {
    const std::string label = posix::volumeLabelOf(currentDirectory(0, 1).front());
    std::vector<FoundEntry> listing;
    if (!label.empty()) listing.push_back({volumeLabelBit, labelEntryName(label)});
    startSearch(entry, std::move(listing), pattern, volumeLabelMask);
}

}  // namespace

void findFirst(const std::string& pattern, std::uint8_t mask, SearchEntry& entry) {
    if (mask == volumeLabelMask) {
        searchVolumeLabel(pattern, entry);
    } else {
        searchCurrentDirectory(pattern, mask, entry);
    }
}

}  // namespace tarvex
