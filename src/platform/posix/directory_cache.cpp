#include "platform/posix/directory_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <list>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/code_page_437.h"
#include "platform/dosbox_short_names.h"
#include "platform/emulator_names.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/preview_view.h"
#include "platform/upper_case.h"

namespace tarvex::posix {

namespace {

// A megabyte or two of names: the part of a tree that a scan is in and the
// directories on the way to it. The largest listing is kept beside them
// (a root of a database's 32767 download directories, or a list directory
// that gets a list for each of 20000 new areas: read again for every area,
// it would make the run quadratic).
constexpr std::size_t mostEntriesKept = 16384;

ListingCache& cache() { return platform.listings; }

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool sameTimes(const ChangeTimes& a, const ChangeTimes& b) {
    return sameTime(a.modified, b.modified) && sameTime(a.changed, b.changed);
}

ChangeTimes timesOf(const struct stat& info) { return {info.st_mtim, info.st_ctim}; }

bool before(const timespec& time, const timespec& limit) {
    return time.tv_sec < limit.tv_sec || (time.tv_sec == limit.tv_sec && time.tv_nsec < limit.tv_nsec);
}

// The steps in which the file system keeps the times, at most: whole
// seconds show as times without a fraction (FAT keeps two), else the
// ticks of the kernel's clock (10 ms at the coarsest), with room to spare.
timespec coarsestStepOf(const ChangeTimes& times) {
    if (times.modified.tv_nsec == 0 && times.changed.tv_nsec == 0) return {2, 0};
    return {0, 50'000'000};
}

// Times that a change within the same step of the clock would leave as
// they are, as far as the directory was last changed before `readAt`.
bool settledAt(const ChangeTimes& times, timespec readAt) {
    const timespec step = coarsestStepOf(times);
    readAt.tv_sec -= step.tv_sec;
    readAt.tv_nsec -= step.tv_nsec;
    if (readAt.tv_nsec < 0) {
        readAt.tv_nsec += 1'000'000'000;
        --readAt.tv_sec;
    }
    return before(times.modified, readAt) && before(times.changed, readAt);
}

timespec timeOf(const struct statx_timestamp& time) { return {time.tv_sec, static_cast<long>(time.tv_nsec)}; }

std::string joined(const std::string& directory, const std::string& name) {
    return directory == "/" ? "/" + name : directory + "/" + name;
}

struct SplitPath {
    std::string directory;
    std::string name;
};

SplitPath split(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return {"", hostPath};
    return {slash == 0 ? "/" : hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

bool inListingOrder(const ListedEntry& a, const ListedEntry& b) {
    const int byDosName = a.dosName.compare(b.dosName);
    return byDosName != 0 ? byDosName < 0 : a.hostName < b.hostName;
}

unsigned char typeOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return DT_DIR;
    if (S_ISREG(info.st_mode)) return DT_REG;
    if (S_ISLNK(info.st_mode)) return DT_LNK;
    return DT_UNKNOWN;
}

void closeOpenedDirectory() {
    int& fd = cache().openedFd;
    if (fd >= 0) ::close(fd);
    fd = -1;
}

using EntryRange = std::pair<std::vector<ListedEntry>::const_iterator, std::vector<ListedEntry>::const_iterator>;

bool dosNameBefore(const ListedEntry& entry, const std::string& dosName) { return entry.dosName < dosName; }

// The entries from `first` on (in listing order) with the DOS name `dosName`.
EntryRange namedFrom(const std::vector<ListedEntry>& entries, std::vector<ListedEntry>::const_iterator first,
                     const std::string& dosName) {
    auto last = first;
    while (last != entries.end() && last->dosName == dosName) ++last;
    return {first, last};
}

// The entries of `entries` (in listing order) with the DOS name `dosName`.
EntryRange withDosName(const std::vector<ListedEntry>& entries, const std::string& dosName) {
    return namedFrom(entries, std::lower_bound(entries.begin(), entries.end(), dosName, dosNameBefore), dosName);
}

// The same, searched outward from the place `near` of the last lookup (in
// steps that double), which then holds the place of this one: lookups of
// names in their order, as of the download directories of a database kept
// in order, find theirs a step or two from the last.
EntryRange withDosNameNear(const std::vector<ListedEntry>& entries, const std::string& dosName, std::size_t& near) {
    const std::size_t start = std::min(near, entries.size());
    std::size_t low = 0;  // the place is in [low, high]
    std::size_t high = start;
    std::size_t step = 1;
    if (start < entries.size() && dosNameBefore(entries[start], dosName)) {
        low = start + 1;
        while (start + step < entries.size() && dosNameBefore(entries[start + step], dosName)) {
            low = start + step + 1;
            step *= 2;
        }
        high = std::min(entries.size(), start + step);
    } else {
        while (step <= start && !dosNameBefore(entries[start - step], dosName)) {
            high = start - step;
            step *= 2;
        }
        low = step <= start ? start - step + 1 : 0;
    }
    const auto begin = entries.begin();
    const auto first = std::lower_bound(begin + static_cast<std::ptrdiff_t>(low), begin + static_cast<std::ptrdiff_t>(high),
                                        dosName, dosNameBefore);
    near = static_cast<std::size_t>(first - begin);
    return namedFrom(entries, first, dosName);
}

std::size_t entryCountOf(const DirectoryListing& listing) { return listing.entries.size() + listing.added.size(); }

std::size_t largestSize() {
    const ListingCache& kept = cache();
    return kept.largestListing == nullptr ? 0 : entryCountOf(*kept.largestListing);
}

void noteSizeOf(const DirectoryListing& listing) {
    if (entryCountOf(listing) > largestSize()) cache().largestListing = &listing;
}

// Entries added to a listing wait beside it, up to this many: putting each
// one into its place among thousands (a list directory that gets a list
// for every new area) would move the ones after it every time.
constexpr std::size_t mostAddedApart = 64;

void mergeAdded(DirectoryListing& listing) {
    std::vector<ListedEntry>& entries = listing.entries;
    const auto readCount = static_cast<std::ptrdiff_t>(entries.size());
    std::move(listing.added.begin(), listing.added.end(), std::back_inserter(entries));
    std::inplace_merge(entries.begin(), entries.begin() + readCount, entries.end(), inListingOrder);
    listing.added.clear();
}

void insertAdded(DirectoryListing& listing, ListedEntry entry) {
    std::vector<ListedEntry>& added = listing.added;
    added.insert(std::upper_bound(added.begin(), added.end(), entry, inListingOrder), std::move(entry));
    if (added.size() > mostAddedApart) mergeAdded(listing);
}

// True when `entries` (in listing order) hold the host name of `entry`.
bool holdsHostName(const std::vector<ListedEntry>& entries, const ListedEntry& entry) {
    const auto place = std::lower_bound(entries.begin(), entries.end(), entry, inListingOrder);
    return place != entries.end() && place->hostName == entry.hostName;
}

bool holdsDosName(const std::vector<ListedEntry>& entries, const std::string& dosName) {
    const auto [first, last] = withDosName(entries, dosName);
    return first != last;
}

void findLargest() {
    ListingCache& kept = cache();
    kept.largestListing = nullptr;
    for (const auto& slot : kept.byDirectory) noteSizeOf(slot.second.listing);
}

// Lets a listing go to make room; what it said stays true.
void letGo(std::unordered_map<std::string, KeptListing>::iterator found) {
    ListingCache& kept = cache();
    const bool wasLargest = &found->second.listing == kept.largestListing;
    kept.entryCount -= entryCountOf(found->second.listing);
    kept.order.erase(found->second.use);
    kept.byDirectory.erase(found);
    if (wasLargest) findLargest();
}

void letGo(const std::string& hostDirectory) {
    const auto found = cache().byDirectory.find(hostDirectory);
    if (found != cache().byDirectory.end()) letGo(found);
}

// Drops a listing that may no longer be true.
void drop(const std::string& hostDirectory) {
    const auto found = cache().byDirectory.find(hostDirectory);
    if (found == cache().byDirectory.end()) return;
    letGo(found);
    ++cache().generation;
}

// Never a listing that the path lookup under way has used: the directories
// on one path stay, however large, so that the next lookup of a path
// through them reads none of them again.
void dropBeyondLimit() {
    ListingCache& kept = cache();
    auto newer = kept.order.end();  // the listings from here on stay
    while (kept.entryCount - largestSize() > mostEntriesKept && newer != kept.order.begin()) {
        const auto oldest = std::prev(newer);
        const auto found = kept.byDirectory.find(**oldest);
        if (&found->second.listing == kept.largestListing) {
            newer = oldest;
        } else if (found->second.lookup == kept.lookup) {
            return;
        } else {
            letGo(found);
        }
    }
}

DirectoryListing& keep(const std::string& hostDirectory, DirectoryListing listing) {
    ListingCache& kept = cache();
    auto [place, isNew] = kept.byDirectory.try_emplace(hostDirectory);
    if (!isNew) {  // the listing it replaces may no longer be true
        letGo(place);
        ++kept.generation;
        place = kept.byDirectory.try_emplace(hostDirectory).first;
    }
    kept.entryCount += listing.entries.size();
    kept.order.push_front(&place->first);
    KeptListing& slot = place->second;
    slot = {std::move(listing), kept.order.begin(), kept.lookup};
    noteSizeOf(slot.listing);
    dropBeyondLimit();
    return slot.listing;
}

DirectoryListing* kept(const std::string& hostDirectory) {
    ListingCache& listings = cache();
    const auto found = listings.byDirectory.find(hostDirectory);
    if (found == listings.byDirectory.end()) return nullptr;
    listings.order.splice(listings.order.begin(), listings.order, found->second.use);
    found->second.lookup = listings.lookup;
    return &found->second.listing;
}

// The first eight bytes of a name as one number that orders as they do
// (a shorter name is padded with zeros, which no name holds).
std::uint64_t leadingBytesOf(const std::string& name) {
    std::uint64_t lead = 0;
    std::memcpy(&lead, name.data(), std::min(name.size(), sizeof lead));
    if constexpr (std::endian::native == std::endian::little) lead = __builtin_bswap64(lead);
    return lead;
}

constexpr std::size_t placesOnStack = 64;

// Sorted by their places, which are cheaper to move than the entries; the
// leading bytes of the DOS names settle most comparisons without the names.
// Each entry is then moved once, along the cycles of the order found.
void putInListingOrder(std::vector<ListedEntry>& entries) {
    struct Place {
        std::uint64_t lead;
        std::uint32_t index;
    };
    // Most directories' places fit on the stack.
    std::array<Place, placesOnStack> fewPlaces;
    std::vector<Place> manyPlaces(entries.size() > placesOnStack ? entries.size() : 0);
    const std::span<Place> places =
        manyPlaces.empty() ? std::span<Place>(fewPlaces.data(), entries.size()) : std::span<Place>(manyPlaces);
    for (std::uint32_t index = 0; index < places.size(); ++index) {
        places[index] = {leadingBytesOf(entries[index].dosName), index};
    }
    std::sort(places.begin(), places.end(), [&](const Place& a, const Place& b) {
        if (a.lead != b.lead) return a.lead < b.lead;
        return inListingOrder(entries[a.index], entries[b.index]);
    });
    // places[i].index is the entry that goes to i; a place filled points to itself.
    for (std::uint32_t start = 0; start < places.size(); ++start) {
        if (places[start].index == start) continue;
        ListedEntry moving = std::move(entries[start]);
        std::uint32_t to = start;
        for (std::uint32_t from = places[to].index; from != start; from = places[to].index) {
            entries[to] = std::move(entries[from]);
            places[to].index = to;
            to = from;
        }
        entries[to] = std::move(moving);
        places[to].index = to;
    }
}

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// DOSBox lists, but no DOS program opens, a name with more than one dot,
// nor (in its own view, which shows the host's bytes) one with bytes from
// 128 up: the layer shows neither, as the program could not use the path.
bool dosCanOpen(const std::string& dosName, NameView view) {
    bool dotSeen = false;
    for (const char character : dosName) {
        if (character == '.') {
            if (dotSeen) return false;
            dotSeen = true;
        } else if (view == NameView::dosbox && static_cast<unsigned char>(character) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Gives the entries, in the order in which the host listed them, the DOS
// names of the view in use; the view may leave some out, and the entries
// that stay move up in their place.
void nameEntries(std::vector<ListedEntry>& entries) {
    const NameView view = platform.names;
    if (view == NameView::longNames) {
        for (ListedEntry& entry : entries) entry.dosName = dosNameOf(entry.hostName);
        return;
    }
    DirectoryNames names(view, entries.size());
    std::size_t namedCount = 0;
    for (ListedEntry& entry : entries) {
        // Most entries are shown by their host names, which need no copy
        // of their own.
        ShownName shown;
        if (names.namesAsItIs(entry.hostName)) {
            if (!dosCanOpen(entry.hostName, view)) continue;
        } else {
            shown = names.next(entry.hostName);
            if (!shown.dosName || !dosCanOpen(*shown.dosName, view)) continue;
        }
        ListedEntry& named = entries[namedCount++];
        if (&named != &entry) {
            named.hostName = std::move(entry.hostName);
            named.type = entry.type;
        }
        if (shown.dosName) {
            named.dosName = std::move(*shown.dosName);
        } else {
            named.dosName = named.hostName;
        }
        named.alias = shown.alias;
    }
    entries.resize(namedCount);
}

// The number of records in one reading of a directory.
std::size_t recordCount(const char* block, ssize_t size) {
    std::size_t count = 0;
    for (ssize_t at = 0; at < size; at += reinterpret_cast<const dirent64*>(block + at)->d_reclen) ++count;
    return count;
}

// The entries of the open directory `hostDirectory`, "." and ".." left out.
std::optional<std::vector<ListedEntry>> entriesRead(const std::string& hostDirectory, int directoryFd) {
    std::vector<ListedEntry> entries;
    std::array<char, 32768> block;
    for (;;) {
        const ssize_t got = ::getdents64(directoryFd, block.data(), block.size());
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        // Exactly the first reading's room, which is all that most
        // directories need; a larger one grows as a vector does.
        const std::size_t needed = entries.size() + recordCount(block.data(), got);
        if (needed > entries.capacity()) entries.reserve(std::max(needed, 2 * entries.capacity()));
        for (ssize_t at = 0; at < got;) {
            const auto* found = reinterpret_cast<const dirent64*>(block.data() + at);
            at += found->d_reclen;
            const std::string_view name = found->d_name;
            if (name == "." || name == "..") continue;
            ListedEntry& entry = entries.emplace_back();
            entry.hostName = name;
            entry.type = found->d_type;
        }
    }
    applyViewToListing(hostDirectory, entries);
    nameEntries(entries);
    putInListingOrder(entries);
    return entries;
}

DirectoryListing* listingForLookup(const std::string& hostDirectory, int& error) {
    if (DirectoryListing* listing = kept(hostDirectory)) return listing;
    const int directoryFd = ::open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0) {
        error = errno;
        return nullptr;
    }
    DirectoryListing* listing = readListing(hostDirectory, directoryFd);
    if (listing == nullptr) error = errno;
    ::close(directoryFd);
    return listing;
}

// The names that a DOS component is looked up by: the host name that it
// is exactly (in UTF-8) and the DOS name that it is (upper-cased). A
// component in ASCII capitals, as most are, is both, and is not copied.
class ComponentNames {
public:
    explicit ComponentNames(const std::string& component)
        : component_(component), ascii_(isAscii(component)) {
        if (!ascii_) exact_ = utf8FromCp437(component);
        if (std::any_of(component.begin(), component.end(), [](char c) { return upperCase(c) != c; })) {
            wanted_ = upperCased(component);
        }
    }

    const std::string& component() const { return component_; }
    const std::string& exact() const { return ascii_ ? component_ : exact_; }
    const std::string& wanted() const { return wanted_.empty() ? component_ : wanted_; }
    // The exact name reads as the wanted DOS name: it holds no characters
    // that code page 437 spells otherwise.
    bool exactReadsAsWanted() const { return ascii_; }

private:
    const std::string& component_;
    bool ascii_;
    std::string exact_;   // when the component is not ASCII
    std::string wanted_;  // when the component is not in capitals
};

struct NamedEntries {
    const ListedEntry* exact = nullptr;  // the entry whose host name is the exact name
    const ListedEntry* first = nullptr;  // the first whose DOS name is the wanted one
};

// What `entries` hold of the names, `wanted` being those with the wanted DOS name.
NamedEntries namedIn(const std::vector<ListedEntry>& entries, EntryRange wanted, const ComponentNames& names) {
    NamedEntries named;
    if (wanted.first != wanted.second) named.first = &*wanted.first;
    const auto [exactFirst, exactLast] =
        names.exactReadsAsWanted() ? wanted : withDosName(entries, dosNameOf(names.exact()));
    for (auto entry = exactFirst; entry != exactLast; ++entry) {
        if (entry->hostName == names.exact()) named.exact = &*entry;
    }
    return named;
}

// The entry whose host name is the exact name, else the first of those
// whose DOS name is the wanted one.
std::optional<ListedEntry> entryNamed(DirectoryListing& listing, const ComponentNames& names) {
    const std::vector<ListedEntry>& entries = listing.entries;
    const NamedEntries read = namedIn(entries, withDosNameNear(entries, names.wanted(), listing.lastPlace), names);
    const std::vector<ListedEntry>& addedEntries = listing.added;
    const NamedEntries added = addedEntries.empty()
                                   ? NamedEntries()
                                   : namedIn(addedEntries, withDosName(addedEntries, names.wanted()), names);
    if (const ListedEntry* exact = read.exact != nullptr ? read.exact : added.exact) return *exact;
    const ListedEntry* first = read.first;
    if (added.first != nullptr && (first == nullptr || inListingOrder(*added.first, *first))) first = added.first;
    if (first != nullptr) return *first;
    return std::nullopt;
}

// The entry whose whole host name is `typed` (code page 437), as the sysop
// names a directory by the name the host shows.
std::optional<ListedEntry> entryWithHostName(DirectoryListing& listing, const std::string& typed) {
    mergeAdded(listing);
    const std::vector<ListedEntry>& entries = listing.entries;
    const auto hostNameAt = [&](std::size_t index) { return std::string_view(entries[index].hostName); };
    if (!listing.byHostName) listing.byHostName.emplace(entries.size(), hostNameAt, [](std::size_t) { return true; });
    const std::optional<std::size_t> found = listing.byHostName->find(typed, hostNameAt);
    if (!found) return std::nullopt;
    return entries[*found];
}

// A name of 8.3 capitals that the emulator shows as it is wherever the
// host lists it: no alias of its own, and the name of no entry but one
// whose host name reads as it does.
bool showsAsItself(const std::string& name) {
    if (!isAscii(name) || !dosCanOpen(name, platform.names)) return false;
    const ShortName shown = DosboxShortNames().next(name);
    return !shown.alias && shown.name == name;
}

// The entry that `component` names: by its DOS name, else, where the DOS
// names are not the host names, by its host name. An 8.3 name that no
// entry shows is no entry's host name either: the first entry listed with
// that host name, in any case, would show it.
std::optional<ListedEntry> entryFor(DirectoryListing& listing, const ComponentNames& names) {
    std::optional<ListedEntry> found = entryNamed(listing, names);
    if (found || platform.names == NameView::longNames || showsAsItself(names.wanted())) return found;
    return entryWithHostName(listing, names.component());
}

// The listing lacks the exact name: it is out of date when the entry is
// there after all, or when the directory has changed since (or may have).
// A name found absent before needs only the times: while they stay, the
// directory is as it was then (a TIC import asks for the same missing
// group directory for each of its areas). So does a name about to be made
// as it is: the create, which replaces nothing, fails if it is there.
bool listingIsStale(const std::string& hostDirectory, DirectoryListing& listing, const std::string& exactName,
                    bool madeWithoutReplacing) {
    struct stat info {};
    if (!listing.settled) return true;
    const bool knownAbsent = listing.absentAtTimes.count(exactName) != 0;
    const bool nameChecked = knownAbsent || madeWithoutReplacing;
    if (!nameChecked && lstatInView(joined(hostDirectory, exactName), info) == 0) return true;
    if (::stat(hostDirectory.c_str(), &info) != 0) return true;  // a new reading says why
    if (!sameTimes(timesOf(info), listing.times)) return true;
    if (!nameChecked) listing.absentAtTimes.insert(exactName);
    return false;
}

// A directory that cannot be listed still leads to an entry by its exact
// name when the directory can be passed through.
EntryFound unlistedEntry(const std::string& hostDirectory, const std::string& exactName, int error) {
    struct stat info {};
    if (lstatInView(joined(hostDirectory, exactName), info) != 0) return {std::nullopt, error};
    return {ListedEntry{exactName, dosNameOf(exactName), typeOf(info)}, 0};
}

}  // namespace

EntryFound findListedEntry(const std::string& hostDirectory, const std::string& component, bool forWriting) {
    const ComponentNames names(component);
    const std::string& exactName = names.exact();
    int error = 0;
    DirectoryListing* listing = listingForLookup(hostDirectory, error);
    if (listing == nullptr) return unlistedEntry(hostDirectory, exactName, error);
    std::optional<ListedEntry> found = entryFor(*listing, names);
    const bool exact = found && found->hostName == exactName;
    if (exact || (found && !forWriting)) return {std::move(found), 0};
    const bool madeWithoutReplacing = !found && forWriting && exactName == hostNameFor(component);
    if (!listingIsStale(hostDirectory, *listing, exactName, madeWithoutReplacing)) return {std::move(found), 0};

    drop(hostDirectory);
    listing = listingForLookup(hostDirectory, error);
    if (listing == nullptr) return unlistedEntry(hostDirectory, exactName, error);
    return {entryFor(*listing, names), 0};
}

DirectoryListing* currentKeptListing(const std::string& hostDirectory) {
    DirectoryListing* listing = kept(hostDirectory);
    if (listing == nullptr) return nullptr;
    struct stat info {};
    if (listing->settled && ::stat(hostDirectory.c_str(), &info) == 0 && sameTimes(timesOf(info), listing->times)) {
        mergeAdded(*listing);
        return listing;
    }
    drop(hostDirectory);
    return nullptr;
}

DirectoryListing* readListing(const std::string& hostDirectory, int directoryFd) {
    timespec readAt{};
    ::clock_gettime(CLOCK_REALTIME, &readAt);
    struct statx info {};
    if (::statx(directoryFd, "", AT_EMPTY_PATH, STATX_MTIME | STATX_CTIME | STATX_MNT_ID, &info) != 0) return nullptr;
    DirectoryListing listing;
    listing.times = {timeOf(info.stx_mtime), timeOf(info.stx_ctime)};
    listing.settled = settledAt(listing.times, readAt);
    if ((info.stx_mask & STATX_MNT_ID) != 0) listing.mount = info.stx_mnt_id;
    std::optional<std::vector<ListedEntry>> entries = entriesRead(hostDirectory, directoryFd);
    if (!entries) return nullptr;
    listing.entries = std::move(*entries);
    return &keep(hostDirectory, std::move(listing));
}

bool onReadOnlyMount(const DirectoryListing& listing, int directoryFd) {
    std::unordered_map<std::uint64_t, bool>& known = cache().readOnlyByMount;
    if (listing.mount) {
        const auto found = known.find(*listing.mount);
        if (found != known.end()) return found->second;
    }
    struct statvfs fileSystem {};
    const bool readOnly = ::fstatvfs(directoryFd, &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY) != 0;
    if (listing.mount) known[*listing.mount] = readOnly;
    return readOnly;
}

void keepOpenedDirectory(const std::string& hostDirectory, int fd) {
    closeOpenedDirectory();
    cache().openedDirectory = hostDirectory;
    cache().openedFd = fd;
}

int takeOpenedDirectory(const std::string& hostDirectory) {
    if (cache().openedDirectory != hostDirectory) closeOpenedDirectory();
    return std::exchange(cache().openedFd, -1);
}

void startPathLookup() { ++cache().lookup; }

bool isListed(const std::string& hostDirectory) { return kept(hostDirectory) != nullptr; }

void noteEntryAdded(const std::string& hostPath) {
    const SplitPath path = split(hostPath);
    DirectoryListing* listing = kept(path.directory);
    if (listing == nullptr) return;
    ListedEntry added{path.name, dosNameOf(path.name), DT_UNKNOWN};
    if (holdsHostName(listing->entries, added) || holdsHostName(listing->added, added)) return;  // replaced
    const bool sharesDosName = holdsDosName(listing->entries, added.dosName) || holdsDosName(listing->added, added.dosName);
    // An emulator's names of a directory follow from all of its entries in
    // the host's order; a new 8.3 name in capitals that no entry shows
    // changes none of them, else the next lookup reads the directory again.
    const bool emulated = platform.names != NameView::longNames;
    if (emulated && (sharesDosName || path.name != added.dosName || !showsAsItself(path.name))) {
        drop(path.directory);
        return;
    }
    if (sharesDosName) ++cache().generation;  // a name may lead to the new entry now

    // Just before, the lookup of the missing name found the listing true:
    // from the change on, the times tell the next ones.
    struct stat info {};
    if (::stat(path.directory.c_str(), &info) != 0) {
        drop(path.directory);
        return;
    }
    insertAdded(*listing, std::move(added));
    ++cache().entryCount;
    listing->times = timesOf(info);
    listing->absentAtTimes.clear();
    listing->settled = true;
    listing->described.reset();
    listing->byHostName.reset();
    noteSizeOf(*listing);
    dropBeyondLimit();
}

void noteEntryRemoved(const std::string& hostPath) {
    letGo(split(hostPath).directory);
    ++cache().generation;
}

void forgetListings() {
    ListingCache& kept = cache();
    kept.byDirectory.clear();
    kept.order.clear();
    kept.entryCount = 0;
    kept.largestListing = nullptr;
    kept.readOnlyByMount.clear();
    closeOpenedDirectory();
    ++kept.generation;
}

std::uint64_t listingsGeneration() { return cache().generation; }

bool mayComeFromStaleListing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace tarvex::posix
