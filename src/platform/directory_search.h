#pragma once
// The directory search of the current directory, with DOS attribute masks
// and wildcards. Nothing found is a status (searchStatus), never an I/O
// failure. What the host refuses for want of permission (a directory that
// cannot be listed, an entry that cannot be entered or read) is passed
// over and named on standard error; any other failure to list the
// directory or to test an entry is left pending, with nothing found.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

inline constexpr std::uint8_t readOnlyBit = 1;
inline constexpr std::uint8_t hiddenBit = 2;
inline constexpr std::uint8_t systemBit = 4;
inline constexpr std::uint8_t volumeLabelBit = 8;
inline constexpr std::uint8_t directoryBit = 16;
inline constexpr std::uint8_t archiveBit = 32;

// The masks the program searches with.
inline constexpr std::uint8_t ordinaryFilesMask = 33;
inline constexpr std::uint8_t directoriesMask = 16;
inline constexpr std::uint8_t volumeLabelMask = 8;

struct FoundEntry {
    std::uint8_t attributes = 0;
    std::string name;  // the DOS name, whole
};

struct SearchEntry {
    std::uint8_t attributes = 0;
    std::string name;
    // The search state: the matches not yet returned, in order.
    std::vector<FoundEntry> matches;
    std::size_t next = 0;
};

// 0: the last findFirst or findNext filled the entry; otherwise nothing
// (more) was found.
int searchStatus();

void findFirst(const std::string& pattern, std::uint8_t mask, SearchEntry& entry);
// The search that a walk of a tree makes in each directory: its
// subdirectories (as "*.*" with directoriesMask finds them) and those of
// its ordinary files that one of `filePatterns` matches (as
// ordinaryFilesMask finds them), together in byte order of their names.
// No other file is tested, so no other is named as passed over.
void findSubdirectoriesAndFiles(const std::vector<std::string>& filePatterns, SearchEntry& entry);
void findNext(SearchEntry& entry);
// Gives up a search before its end.
void closeSearch(SearchEntry& entry);

// True when `name` matches the DOS wildcard `pattern`.
bool matchesWildcard(const std::string& pattern, const std::string& name);

}  // namespace tarvex
