#pragma once
// Inside the POSIX layer: the listings of host directories, kept for the
// run, so that resolving a path reads each directory on the way once and
// not once per path, and the searches of one directory list it once.
//
// How a kept listing stays true to the directory:
// - the layer's own creates, renames and erases are put into it as they
//   are made (noteEntryAdded, noteEntryRemoved);
// - a name that it lacks is checked against the directory before it counts
//   as missing (and so is any other answer for a file about to be
//   written): the name itself (unless a create that replaces nothing is
//   to make it), then the directory's change times, which are taken
//   before the listing is read and after each change of ours.
//   A listing of a directory that had changed shortly before it was read
//   is not settled: a change in the same tick of a coarse file-system
//   clock would not show in the times, so such a listing is read again
//   instead of trusted;
// - a name that it holds but the host has taken away since shows as a
//   failure when the entry is used: the caller forgets the listings and
//   resolves the path once more (mayComeFromStaleListing).
// The listings held are limited in their number of entries, the largest
// one left out of the count; the directory used longest ago goes first,
// but never one that the path lookup under way uses. Beside them the layer keeps the read-only flags of mounts.
#include <dirent.h>

#include <cstdint>
#include <ctime>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/directory_search.h"
#include "platform/emulator_names.h"

namespace tarvex::posix {

struct ListedEntry {
    std::string hostName;
    std::string dosName;
    unsigned char type = DT_UNKNOWN;  // as readdir gives it: DT_DIR, DT_REG, DT_LNK, ...
    bool alias = false;  // a generated ~N name, which follows the order in which the host lists the directory
};

struct ChangeTimes {
    timespec modified{};
    timespec changed{};
};

// One entry that a lookup of its DOS name leads to, as the directory
// search found it: its bits once a search that may select it has tested it.
struct DescribedEntry {
    std::uint32_t listed = 0;  // its place in the listing's entries
    bool tested = false;
    std::optional<std::uint8_t> attributes;  // none: no entry to hand out (a link that leads nowhere, say)
};

// What the directory search made of the entries, seen from the DOS path
// by which the directory was searched.
struct DescribedListing {
    std::string dosDirectory;
    bool readOnlyMount = false;
    std::vector<DescribedEntry> entries;  // in the listing's order
};

struct DirectoryListing {
    // In ascending byte order of DOS names, and of host names where they share one.
    std::vector<ListedEntry> entries;
    // Entries the layer has made since, in the same order, to be merged
    // into `entries` (which currentKeptListing gives whole).
    std::vector<ListedEntry> added;
    // Where in `entries` the last lookup by a DOS name found its place: the
    // next lookup starts there.
    std::size_t lastPlace = 0;
    ChangeTimes times;                    // of the directory, as the listing knows it
    bool settled = false;                 // the times show every later change
    std::optional<std::uint64_t> mount;   // the mount the directory is on, when the system says
    std::optional<DescribedListing> described;  // dropped when the listing changes
    std::optional<HostNameIndex> byHostName;      // made at the first lookup by a host name, dropped likewise
    // Host names that the directory was found to lack while it had `times`:
    // as long as the times stay, the directory has not changed since.
    std::unordered_set<std::string> absentAtTimes;
};

// A listing as the layer keeps it.
struct KeptListing {
    DirectoryListing listing;
    std::list<const std::string*>::iterator use;  // its place in the order of use
    std::uint64_t lookup = 0;              // the path lookup that used it last
};

// Everything kept of the listings, in the layer's state record
// (platform_state.h).
struct ListingCache {
    std::unordered_map<std::string, KeptListing> byDirectory;
    std::list<const std::string*> order;  // the directories as byDirectory keys them, the one used last first
    std::size_t entryCount = 0;    // of every listing kept
    // The largest listing, which the limit leaves out, where byDirectory
    // keeps it (which never moves it).
    const DirectoryListing* largestListing = nullptr;
    std::uint64_t lookup = 0;      // the path lookup under way
    std::uint64_t generation = 0;  // counts the changes of what the listings say
    std::unordered_map<std::uint64_t, bool> readOnlyByMount;
    std::string openedDirectory;  // the directory kept open, and its descriptor
    int openedFd = -1;
};

struct EntryFound {
    std::optional<ListedEntry> entry;  // the entry a DOS name leads to
    int error = 0;                     // errno when the directory could not be read
};

// The entry of `hostDirectory` that the DOS component `component` names:
// the host name that matches it byte for byte among those whose DOS name
// it is, else the first host name in byte order whose DOS name is the
// component upper-cased; where none has that DOS name, in the views of the
// emulators, the entry whose whole host name it is (as the sysop types
// it, entryByHostName). With
// `forWriting`, any answer but the exact name is checked against the
// directory first, as a missing name always is, so that a file is never
// made or replaced beside the one that the directory now leads to. A
// missing name that the new entry gets as it is (in capitals) needs only
// the directory's times: the create that follows replaces nothing (O_EXCL,
// a rename that does not replace), and fails on an entry found there.
EntryFound findListedEntry(const std::string& hostDirectory, const std::string& component, bool forWriting);

// The listing kept of `hostDirectory` when it is settled and the
// directory's change times show it to be still true, else nullptr. Valid
// until the next call of this interface.
DirectoryListing* currentKeptListing(const std::string& hostDirectory);

// Reads the open directory `directoryFd` (at `hostDirectory`) anew and
// keeps the listing; nullptr when it cannot be read (errno set).
DirectoryListing* readListing(const std::string& hostDirectory, int directoryFd);

// True when the listed directory, open as `directoryFd`, is on a mount that
// is read-only; asked once per mount.
bool onReadOnlyMount(const DirectoryListing& listing, int directoryFd);

// The directory just entered, opened by the check that it can be entered,
// waits for the search that usually follows: `fd` is kept (one at a time)
// and closed when another is kept or the listings are forgotten.
void keepOpenedDirectory(const std::string& hostDirectory, int fd);

// The kept open directory when it is `hostDirectory` (the caller closes
// it), else -1; either way none is kept afterwards.
int takeOpenedDirectory(const std::string& hostDirectory);

// A new path lookup begins: the listings it uses are kept at least until
// the next one.
void startPathLookup();

// True when a listing of `hostDirectory` is kept; the answer counts as a
// use of it (a drive's root answers for every path on the drive that it
// is there).
bool isListed(const std::string& hostDirectory);

// The layer has made, or taken away, the entry at `hostPath`.
void noteEntryAdded(const std::string& hostPath);
void noteEntryRemoved(const std::string& hostPath);

// Drops every kept listing, and closes the directory kept open.
void forgetListings();

// Changes whenever what a kept listing says may have changed (not when one
// is let go to make room), so that what was found through them is found
// again.
std::uint64_t listingsGeneration();

// True when a failure with `error` of an operation on a path resolved
// through kept listings can come from a listing the host has changed since.
bool mayComeFromStaleListing(int error);

// Runs `attempt` (which resolves its paths, uses them and returns 0 or the
// errno of the use) once more with the listings forgotten when its failure
// can come from a stale listing.
template <typename Attempt>
int retriedWithFreshListings(Attempt attempt) {
    const int error = attempt();
    if (error == 0 || !mayComeFromStaleListing(error)) return error;
    forgetListings();
    return attempt();
}

}  // namespace tarvex::posix
