// The directory search on a POSIX host: the current directory is read, and
// every entry given its DOS name, at the first findFirst in it and again
// once it has changed; an entry is tested for its attribute bits the first
// time a search may select it. The portable part selects and orders the
// matches.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/directory_search.h"
#include "platform/dos_path.h"
#include "platform/entry_attributes.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/directory_identities.h"
#include "platform/posix/host_directory_drive.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/links_out_of_drive.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/preview_view.h"

namespace tarvex {

namespace {

// What the entries of one listing are tested against.
struct ListingContext {
    const std::string& hostDirectory;
    const std::string& dosDirectory;  // the current directory, DOS form
    posix::DirectoryListing& listing;
    int directoryFd = -1;  // open while entries are tested; a kept listing opens it at its first test
    // The current directory and those above it, found when a directory
    // entry is first measured against them.
    std::optional<std::vector<posix::DirectoryIdentity>> ancestors;
    int failedTests = 0;  // tests of entries that failed other than by a refusal
};

std::string entryDosPath(const ListingContext& context, const std::string& dosName) {
    const std::string& directory = context.dosDirectory;
    return directory.back() == '\\' ? directory + dosName : directory + '\\' + dosName;
}

std::string entryHostPath(const ListingContext& context, const std::string& hostName) {
    return context.hostDirectory == "/" ? "/" + hostName : context.hostDirectory + "/" + hostName;
}

// Names what the search passes over, once in a run: the searches of one
// directory may list it again.
void noticeOnce(const std::string& text) {
    if (posix::platform.passedOverNotices.insert(text).second) writeNotice(text);
}

// A test of an entry that failed: a refusal, or an entry that has gone
// since the listing, passes the entry over (a refusal is named); any
// other failure fails the search.
void noteFailedTest(ListingContext& context, const posix::ListedEntry& entry, int error, const char* refusal) {
    if (error == EACCES || error == EPERM) {
        noticeOnce(std::string(" * Passed over, ") + refusal + " (" + entryDosPath(context, entry.dosName) + ")");
    } else if (error != ENOENT && context.failedTests++ == 0) {
        posix::setIoResultFromErrno(error, "test", entryDosPath(context, entry.dosName),
                                    entryHostPath(context, entry.hostName));
    }
}

// Of the entries that share a DOS name, the one that a lookup of the name
// leads to: the one whose host name is the name itself, else the first in
// byte order of host names; none tested yet.
std::vector<posix::DescribedEntry> entriesByLookup(const std::vector<posix::ListedEntry>& entries) {
    std::vector<posix::DescribedEntry> chosen;
    chosen.reserve(entries.size());
    for (auto first = entries.begin(); first != entries.end();) {
        const auto last = std::find_if(first, entries.end(), [&](const posix::ListedEntry& entry) {
            return entry.dosName != first->dosName;
        });
        auto exact = first;
        if (last - first > 1) {
            const std::string exactName = posix::hostNameFor(first->dosName);
            exact = std::find_if(first, last,
                                 [&](const posix::ListedEntry& entry) { return entry.hostName == exactName; });
        }
        chosen.push_back({static_cast<std::uint32_t>((exact != last ? exact : first) - entries.begin())});
        first = last;
    }
    return chosen;
}

// The current directory and those it lies in; a directory entry that is one
// of them leads the search in a circle.
const std::vector<posix::DirectoryIdentity>& ancestorsIn(ListingContext& context) {
    if (!context.ancestors) context.ancestors = posix::ancestorsOf(context.hostDirectory, context.directoryFd);
    return *context.ancestors;
}

bool allowed(const ListingContext& context, const std::string& name, int mode) {
    if (posix::previewing()) return posix::accessInView(entryHostPath(context, name), mode) == 0;
    return ::faccessat(context.directoryFd, name.c_str(), mode, AT_EACCESS) == 0;
}

// As allowed, noting why not when the answer is no.
bool allowedOrNoted(ListingContext& context, const posix::ListedEntry& entry, int mode, const char* refusal) {
    if (allowed(context, entry.hostName, mode)) return true;
    noteFailedTest(context, entry, errno, refusal);
    return false;
}

void addDirectoryFacts(ListingContext& context, const posix::ListedEntry& entry, const struct stat& info,
                       EntryFacts& facts) {
    facts.kind = EntryType::directory;
    facts.enterable = allowedOrNoted(context, entry, X_OK, "cannot be entered");
    const posix::DirectoryIdentity identity{static_cast<std::uint64_t>(info.st_dev),
                                            static_cast<std::uint64_t>(info.st_ino)};
    const std::vector<posix::DirectoryIdentity>& ancestors = ancestorsIn(context);
    facts.loopsBack = std::find(ancestors.begin(), ancestors.end(), identity) != ancestors.end();
    facts.pathTooLong = dosPathTooLong(context.dosDirectory, entry.dosName);
}

// One question answers both in the usual case.
void addFileFacts(ListingContext& context, const posix::ListedEntry& entry, EntryFacts& facts) {
    facts.kind = EntryType::regularFile;
    if (allowed(context, entry.hostName, R_OK | W_OK)) {
        facts.readable = facts.writable = true;
        return;
    }
    facts.readable = allowedOrNoted(context, entry, R_OK, "cannot be read");
    facts.writable = !facts.readable && allowed(context, entry.hostName, W_OK);
}

bool leadsOutOfDrive(const ListingContext& context, const posix::ListedEntry& entry) {
    if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) return false;
    return posix::isLinkOutOfDrive(context.directoryFd, context.hostDirectory, entry.hostName,
                                   posix::platform.current.drive, entryDosPath(context, entry.dosName));
}

// Nothing for a link that leads nowhere or out of the drive. A regular
// file, as the listing names its kind, needs no status of its own.
std::optional<EntryFacts> factsOf(ListingContext& context, const posix::ListedEntry& entry) {
    EntryFacts facts;
    facts.hiddenName = entry.hostName.front() == '.';
    facts.readOnlyMount = context.listing.described->readOnlyMount;
    if (entry.type == DT_REG) {
        addFileFacts(context, entry, facts);
        return facts;
    }
    if (leadsOutOfDrive(context, entry)) return std::nullopt;
    struct stat info {};
    if (::fstatat(context.directoryFd, entry.hostName.c_str(), &info, 0) != 0) {
        // A link that leads nowhere or in a circle is no entry.
        if (errno != ELOOP && errno != ENOTDIR) noteFailedTest(context, entry, errno, "cannot be tested");
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        addDirectoryFacts(context, entry, info, facts);
    } else if (S_ISREG(info.st_mode)) {
        addFileFacts(context, entry, facts);
    }
    return facts;
}

// The directory that changeDirectory has just opened, or opened here.
int openDirectory(const std::string& hostDirectory) {
    const int entered = posix::takeOpenedDirectory(hostDirectory);
    if (entered >= 0) return entered;
    return ::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The search of a directory that the host has taken away since its path
// was last looked up is made again from the directories themselves.
int openCurrentDirectory(std::string& hostDirectory) {
    const int directoryFd = openDirectory(hostDirectory);
    if (directoryFd >= 0 || !posix::mayComeFromStaleListing(errno)) return directoryFd;
    posix::forgetListings();
    hostDirectory = posix::currentHostDirectory();
    return openDirectory(hostDirectory);
}

// True when a search for `wanted` may select `listed`, as far as its name
// and the kind that the listing names tell.
bool mayBeSelected(const posix::ListedEntry& listed, const SearchedEntries& wanted) {
    return listed.type == DT_REG ? wantsFileNamed(wanted, listed.dosName)
                                 : matchesWildcard(wanted.pattern, listed.dosName);
}

// True when `wanted` selects `found`, tested as the entry `listed` that
// mayBeSelected let through: its name is matched again only where its
// bits show another kind than the listing named.
bool selectedAfterTest(const posix::ListedEntry& listed, const FoundEntry& found, const SearchedEntries& wanted) {
    if (!selectedByMask(found.attributes, wanted.mask)) return false;
    const bool matchedAsFile = listed.type == DT_REG;
    const bool isDirectory = (found.attributes & directoryBit) != 0;
    return matchedAsFile != isDirectory || selects(wanted, found);
}

// Tests `entry`, keeping its bits in the listing; false when the directory
// could not be opened for the test (errno set). A test that failed other
// than by a refusal is counted, and leaves the entry to the next search.
bool test(ListingContext& context, posix::DescribedEntry& entry) {
    if (context.directoryFd < 0) context.directoryFd = openDirectory(context.hostDirectory);
    if (context.directoryFd < 0) return false;
    const int failedBefore = context.failedTests;
    const std::optional<EntryFacts> facts = factsOf(context, context.listing.entries[entry.listed]);
    if (context.failedTests != failedBefore) return true;
    entry.tested = true;
    if (facts) entry.attributes = attributesOf(*facts);
    return true;
}

// The entries that a search for `wanted` selects, with their bits, each
// tested where no search has tested it yet; none when the directory could
// not be opened for the tests (errno set) or a test failed other than by a
// refusal (the failure left pending).
std::optional<std::vector<FoundEntry>> candidatesIn(ListingContext& context, const SearchedEntries& wanted) {
    std::vector<FoundEntry> found;
    found.reserve(context.listing.described->entries.size());
    for (posix::DescribedEntry& entry : context.listing.described->entries) {
        const posix::ListedEntry& listed = context.listing.entries[entry.listed];
        if (!mayBeSelected(listed, wanted)) continue;
        if (!entry.tested && !test(context, entry)) return std::nullopt;
        if (!entry.attributes) continue;
        FoundEntry candidate{*entry.attributes, listed.dosName};
        if (selectedAfterTest(listed, candidate, wanted)) found.push_back(std::move(candidate));
    }
    if (context.failedTests != 0) return std::nullopt;
    return found;
}

// The listing of the current directory, read anew from the open
// `directoryFd` with none of its entries tested; nullptr when it cannot be
// read (errno set). Kept, so that the next search of the same directory,
// while it stays as it is, reads nothing and tests only what no search
// before it has tested.
posix::DirectoryListing* untestedListing(const std::string& hostDirectory, const std::string& dosDirectory,
                                         int directoryFd) {
    posix::DirectoryListing* listing = posix::readListing(hostDirectory, directoryFd);
    if (listing == nullptr) return nullptr;
    listing->described = posix::DescribedListing{dosDirectory, posix::onReadOnlyMount(*listing, directoryFd),
                                                 entriesByLookup(listing->entries)};
    return listing;
}

// The current directory could not be listed (`error`): a refusal is
// named, a directory gone since it was entered is nothing more, and any
// other failure is left pending.
void noteUnlistedDirectory(int error, const std::string& dosDirectory, const std::string& hostDirectory) {
    if (error == EACCES || error == EPERM) {
        noticeOnce(" * Passed over, cannot be listed (" + dosDirectory + ")");
    } else if (error != ENOENT) {
        posix::setIoResultFromErrno(error, "list the directory", dosDirectory, hostDirectory);
    }
}

}  // namespace

std::optional<std::vector<FoundEntry>> posix::listCurrentHostDirectory(const std::string& dosDirectory,
                                                                       const SearchedEntries& wanted) {
    std::string hostDirectory = posix::currentHostDirectory();
    posix::DirectoryListing* listing = posix::currentKeptListing(hostDirectory);
    int directoryFd = -1;
    if (listing == nullptr || !listing->described || listing->described->dosDirectory != dosDirectory) {
        directoryFd = openCurrentDirectory(hostDirectory);
        listing = directoryFd >= 0 ? untestedListing(hostDirectory, dosDirectory, directoryFd) : nullptr;
    }
    std::optional<std::vector<FoundEntry>> found;
    if (listing != nullptr) {
        ListingContext context{hostDirectory, dosDirectory, *listing, directoryFd};
        found = candidatesIn(context, wanted);
        directoryFd = context.directoryFd;
    }
    const int listingError = errno;
    if (directoryFd >= 0) ::close(directoryFd);
    if (found) return found;
    // Unless the test of an entry has left its failure pending.
    if (pendingIoFailure().number == 0) noteUnlistedDirectory(listingError, dosDirectory, hostDirectory);
    return std::nullopt;
}

}  // namespace tarvex
