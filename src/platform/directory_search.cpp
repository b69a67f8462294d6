// The directory search as every platform shares it: the DOS wildcard rule,
// the attribute mask, the order of the matches, the search status.
#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/directories.h"
#include "platform/directory_search.h"
#include "platform/failure_numbers.h"
#include "platform/host/current_directories.h"
#include "platform/host/drive_backend.h"
#include "platform/host/drives.h"
#include "platform/host/portable_state.h"
#include "platform/host/search_results.h"
#include "platform/upper_case.h"

namespace tarvex {

namespace {

constexpr int searchFound = 0;
constexpr std::size_t labelNamePart = 8;

int& lastSearchStatus = host::portable.searchStatus;

struct NameParts {
    std::string_view name;
    std::string_view extension;  // after the last dot; empty without one
};

NameParts splitAtLastDot(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

// One part of a name against one part of a pattern: "*" matches the rest,
// "?" one character or the end of the part.
bool partMatches(std::string_view pattern, std::string_view part) {
    std::size_t position = 0;
    for (const char wanted : pattern) {
        if (wanted == '*') return true;
        if (wanted == '?') {
            if (position < part.size()) ++position;
            continue;
        }
        if (position >= part.size() || upperCase(part[position]) != upperCase(wanted)) return false;
        ++position;
    }
    return position == part.size();
}

// Most patterns are written in the case of the names they match.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return a == b ||
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperCase(x) == upperCase(y); });
}

bool hasWildcard(std::string_view pattern) {
    return pattern.find('*') != std::string_view::npos || pattern.find('?') != std::string_view::npos;
}

bool hasDot(std::string_view text) { return text.find('.') != std::string_view::npos; }

// A pattern without wildcards matches the name that it spells: their
// parts are the same, which they also are where one of them is the other,
// without a dot, and a dot at the end.
bool spells(std::string_view pattern, std::string_view name) {
    if (pattern.size() == name.size() + 1 && pattern.back() == '.' && !hasDot(name)) pattern.remove_suffix(1);
    if (name.size() == pattern.size() + 1 && name.back() == '.' && !hasDot(pattern)) name.remove_suffix(1);
    return sameIgnoringCase(pattern, name);
}

void handOutNext(SearchEntry& entry) {
    if (entry.next >= entry.matches.size()) {
        closeSearch(entry);
        lastSearchStatus = noMoreFiles;
        return;
    }
    FoundEntry& found = entry.matches[entry.next++];
    entry.attributes = found.attributes;
    entry.name = std::move(found.name);
    lastSearchStatus = searchFound;
}

}  // namespace

int searchStatus() { return lastSearchStatus; }

bool matchesWildcard(const std::string& pattern, const std::string& name) {
    if (std::string_view(pattern) == "*.*") return true;  // each part of every name matches "*"
    // A first character that is neither a wildcard nor a dot begins the
    // name part of the pattern, and must begin the name's.
    if (!pattern.empty() && pattern[0] != '*' && pattern[0] != '?' && pattern[0] != '.' && !name.empty() &&
        name[0] != '.' && upperCase(pattern[0]) != upperCase(name[0])) {
        return false;
    }
    if (!hasWildcard(pattern)) return spells(pattern, name);
    const NameParts wanted = splitAtLastDot(pattern);
    const NameParts given = splitAtLastDot(name);
    return partMatches(wanted.name, given.name) && partMatches(wanted.extension, given.extension);
}

bool selectedByMask(std::uint8_t attributes, std::uint8_t mask) {
    const auto ignored = static_cast<std::uint8_t>(readOnlyBit | archiveBit);
    return (attributes & ~ignored & ~mask) == 0;
}

bool wantsFileNamed(const SearchedEntries& wanted, const std::string& name) {
    if (!matchesWildcard(wanted.pattern, name)) return false;
    const std::span<const std::string> patterns = wanted.filePatterns;
    return patterns.empty() || std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
               return matchesWildcard(pattern, name);
           });
}

bool selects(const SearchedEntries& wanted, const FoundEntry& found) {
    if (!selectedByMask(found.attributes, wanted.mask)) return false;
    if ((found.attributes & directoryBit) != 0) return matchesWildcard(wanted.pattern, found.name);
    return wantsFileNamed(wanted, found.name);
}

namespace {

// Leaves in `listing` only the entries that `wanted` selects.
void keepSelected(std::vector<FoundEntry>& listing, const SearchedEntries& wanted) {
    std::erase_if(listing, [&](const FoundEntry& found) { return !selects(wanted, found); });
}

// Keeps the entries of `listing`, those that the search selects, in
// ascending byte order of their names, as the matches of `entry`, and
// hands out the first of them (searchStatus 0), or reports that nothing
// was found.
void startSearch(SearchEntry& entry, std::vector<FoundEntry> listing) {
    const auto byName = [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; };
    // Names that a drive lists in strictly ascending order already (most
    // drives do) are left as they are, which is what the sort would make.
    const auto notAscending = [](const FoundEntry& a, const FoundEntry& b) { return !(a.name < b.name); };
    if (std::adjacent_find(listing.begin(), listing.end(), notAscending) != listing.end()) {
        std::sort(listing.begin(), listing.end(), byName);
    }
    entry.matches = std::move(listing);
    entry.next = 0;
    handOutNext(entry);
}

// A search that could not list its directory: nothing found.
void failSearch(SearchEntry& entry) {
    closeSearch(entry);
    lastSearchStatus = noMoreFiles;
}

void searchCurrentDirectory(const SearchedEntries& wanted, SearchEntry& entry) {
    host::Drive* const drive = host::driveServing(host::currentDirectories().drive);
    std::optional<std::vector<FoundEntry>> listing =
        drive->listCurrentDirectory(currentDirectory(0, std::string::npos), wanted);
    if (!listing) return failSearch(entry);
    if (!drive->listsSelectedOnly()) keepSelected(*listing, wanted);
    startSearch(entry, std::move(*listing));
}

void searchVolumeLabel(const std::string& pattern, SearchEntry& entry) {
    const std::string label = host::driveLabel(currentDirectory(0, 1).front() - 'A');
    std::vector<FoundEntry> listing;
    if (!label.empty()) listing.push_back({volumeLabelBit, labelEntryName(label)});
    keepSelected(listing, {pattern, volumeLabelMask, {}});
    startSearch(entry, std::move(listing));
}

}  // namespace

void findFirst(const std::string& pattern, std::uint8_t mask, SearchEntry& entry) {
    if (mask == volumeLabelMask) {
        searchVolumeLabel(pattern, entry);
    } else {
        searchCurrentDirectory({pattern, mask, {}}, entry);
    }
}

void findSubdirectoriesAndFiles(const std::vector<std::string>& filePatterns, SearchEntry& entry) {
    searchCurrentDirectory({"*.*", directoriesMask | ordinaryFilesMask, filePatterns}, entry);
}

void findNext(SearchEntry& entry) { handOutNext(entry); }

void closeSearch(SearchEntry& entry) {
    entry.matches.clear();
    entry.matches.shrink_to_fit();
    entry.next = 0;
}

std::string labelEntryName(const std::string& label) {
    if (label.size() <= labelNamePart) return label;
    return label.substr(0, labelNamePart) + "." + label.substr(labelNamePart);
}

}  // namespace tarvex
