#pragma once
// Inside the platform layer: what the directory search, written once
// (directory_search.cpp), asks of the host. The host lists the directory
// through the current drive's backend (host/drives.h) and gives the
// volume label; the search selects, orders and hands out the matches.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/directory_search.h"

namespace tarvex {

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
