#pragma once
// Inside the platform layer: what the directory search, written once
// (directory_search.cpp), asks of the host. The host lists the directory
// through the current drive's backend (host/drives.h) and gives the
// volume label; the search selects, orders and hands out the matches.
#include <cstdint>
#include <span>
#include <string>

#include "platform/directory_search.h"

namespace tarvex {

// What a search asks a drive for: the entries whose DOS names `pattern`
// matches and whose bits `mask` selects; where `filePatterns` is not
// empty, of the ordinary files only those that one of them matches. A
// drive need not test an entry that the names and the kinds of its
// listing already leave out. The file patterns are the caller's, held
// for the search.
struct SearchedEntries {
    std::string pattern;
    std::uint8_t mask = 0;
    std::span<const std::string> filePatterns;
};

// True when the search may hand out an ordinary file called `name`, as
// far as its name tells.
bool wantsFileNamed(const SearchedEntries& wanted, const std::string& name);

// True when the search hands out `found`.
bool selects(const SearchedEntries& wanted, const FoundEntry& found);

// True when every bit of `attributes` other than read-only and archive is
// in `mask`.
bool selectedByMask(std::uint8_t attributes, std::uint8_t mask);

namespace host {

// Built by each host: the volume label of `drive` (0 is A), empty without one.
std::string driveLabel(int drive);

}  // namespace host

// The volume label as a name: up to 8 characters, and past 8 a dot and
// the rest.
std::string labelEntryName(const std::string& label);

}  // namespace tarvex
