#pragma once
// Inside the POSIX layer: which directories a directory lies in, for the
// directory search to tell a link that leads back up the tree. What was
// found along the directory asked last is kept: a scan asks next about a
// directory below or beside it.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex::posix {

struct DirectoryIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const DirectoryIdentity&) const = default;
};

// The directories that `hostDirectory` (open as `directoryFd`) lies in,
// itself included: those along its path as written (links followed), those
// above it on the host (through ".."), and the root.
std::vector<DirectoryIdentity> ancestorsOf(const std::string& hostDirectory, int directoryFd);

// Drops what is known.
void forgetDirectoryIdentities();

}  // namespace tarvex::posix
