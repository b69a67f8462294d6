#pragma once
// Inside the platform layer: the part of the directory search that every
// platform shares. The platform lists the directory (or gives the volume
// label); this part selects, orders and hands out the matches.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/directory_search.h"

namespace tarvex {

// True when every bit of `attributes` other than read-only and archive is
// in `mask`.
bool selectedByMask(std::uint8_t attributes, std::uint8_t mask);

// Keeps the entries of `listing` that `pattern` and `mask` select, in
// ascending byte order of their names, as the matches of `entry`, and
// hands out the first of them (searchStatus 0), or reports that nothing
// was found.
void startSearch(SearchEntry& entry, std::vector<FoundEntry> listing, const std::string& pattern,
                 std::uint8_t mask);

// A search that could not list its directory: nothing found.
void failSearch(SearchEntry& entry);

// Built by each platform: the search of the current directory (by
// startSearch or failSearch), and the volume label of the current drive
// (empty without one).
void searchCurrentDirectory(const std::string& pattern, std::uint8_t mask, SearchEntry& entry);
std::string currentDriveLabel();

// The volume label as a name: up to 8 characters, and past 8 a dot and
// the rest.
std::string labelEntryName(const std::string& label);

}  // namespace tarvex
