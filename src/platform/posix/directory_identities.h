#pragma once
// Inside the POSIX layer: which directories a directory lies in, for the
// directory search to tell a link that leads back up the tree. What was
// found along the directory asked last is kept: a scan asks next about a
// directory below or beside it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvex::posix {

struct DirectoryIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const DirectoryIdentity&) const = default;
};

// What a scan asks next lies mostly below or beside what it asked last, so
// only the directories along the path asked last are kept: memory stays the
// depth of the tree, not its size. Kept in the layer's state record
// (platform_state.h).
struct KnownIdentities {
    // The path asked last and each path above it, as written.
    std::vector<std::pair<std::string, std::optional<DirectoryIdentity>>> alongPath;
    // What ".." of a directory leads to; the root leads to itself. Every
    // directory in it has its parent in it too, up to the root: the
    // directory asked last and those above it on the host.
    std::vector<std::pair<DirectoryIdentity, DirectoryIdentity>> parentOf;
};

// The directories that `hostDirectory` (open as `directoryFd`) lies in,
// itself included: those along its path as written (links followed), those
// above it on the host (through ".."), and the root.
std::vector<DirectoryIdentity> ancestorsOf(const std::string& hostDirectory, int directoryFd);

}  // namespace tarvex::posix
