#include "platform/posix/directory_identities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <unordered_map>

namespace tarvex::posix {

namespace {

struct IdentityHash {
    std::size_t operator()(const DirectoryIdentity& identity) const {
        return std::hash<std::uint64_t>{}(identity.inode * 31 + identity.device);
    }
};

struct KnownIdentities {
    std::unordered_map<std::string, std::optional<DirectoryIdentity>> identityByPath;
    // What ".." of a directory leads to; the root leads to itself. Every
    // directory in it has its parent in it too, up to the root.
    std::unordered_map<DirectoryIdentity, DirectoryIdentity, IdentityHash> parentOf;
};

// Never destroyed, like the listings (directory_cache.cpp).
KnownIdentities& known() {
    static KnownIdentities& identities = *new KnownIdentities;
    return identities;
}

DirectoryIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<DirectoryIdentity> identityOfPath(const std::string& hostPath) {
    auto& byPath = known().identityByPath;
    const auto found = byPath.find(hostPath);
    if (found != byPath.end()) return found->second;
    struct stat info {};
    std::optional<DirectoryIdentity> identity;
    if (::stat(hostPath.c_str(), &info) == 0) identity = identityOf(info);
    byPath.emplace(hostPath, identity);
    return identity;
}

// From a directory whose parent is known, up to the root.
void addKnownParents(DirectoryIdentity directory, std::vector<DirectoryIdentity>& ancestors) {
    const auto& parentOf = known().parentOf;
    for (auto parent = parentOf.find(directory); parent != parentOf.end() && !(parent->second == directory);
         parent = parentOf.find(directory)) {
        directory = parent->second;
        ancestors.push_back(directory);
    }
}

// The directory and those above it on the host, through "..", as far as
// they are not known yet.
void addHostAncestors(int directoryFd, std::vector<DirectoryIdentity>& ancestors) {
    auto& parentOf = known().parentOf;
    int fd = directoryFd;  // the caller's; those above are opened here
    struct stat info {};
    bool reached = ::fstat(fd, &info) == 0;
    while (reached) {
        const DirectoryIdentity here = identityOf(info);
        ancestors.push_back(here);
        if (parentOf.count(here) != 0) {
            addKnownParents(here, ancestors);
            break;
        }
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd != directoryFd) ::close(fd);
        fd = parent;
        reached = fd >= 0 && ::fstat(fd, &info) == 0;
        if (!reached) break;
        parentOf.emplace(here, identityOf(info));
        if (identityOf(info) == here) break;  // the root
    }
    if (fd >= 0 && fd != directoryFd) ::close(fd);
}

}  // namespace

std::vector<DirectoryIdentity> ancestorsOf(const std::string& hostDirectory, int directoryFd) {
    std::vector<DirectoryIdentity> ancestors;
    for (std::size_t end = hostDirectory.size(); end != std::string::npos && end > 0;
         end = hostDirectory.rfind('/', end - 1)) {
        if (const auto identity = identityOfPath(hostDirectory.substr(0, end))) ancestors.push_back(*identity);
    }
    addHostAncestors(directoryFd, ancestors);
    if (const auto root = identityOfPath("/")) ancestors.push_back(*root);
    return ancestors;
}

void forgetDirectoryIdentities() {
    known().identityByPath.clear();
    known().parentOf.clear();
}

}  // namespace tarvex::posix
