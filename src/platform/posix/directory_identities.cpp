#include "platform/posix/directory_identities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/platform_state.h"

namespace tarvex::posix {

namespace {

KnownIdentities& known() { return platform.directoryIdentities; }

DirectoryIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

using PathIdentities = std::vector<std::pair<std::string, std::optional<DirectoryIdentity>>>;

// The identity of `hostPath`, from `known` (the paths asked last, whose
// path it takes over) or the host, added to `asked`.
std::optional<DirectoryIdentity> identityOfPath(std::string_view hostPath, PathIdentities& known,
                                                PathIdentities& asked) {
    const auto found =
        std::find_if(known.begin(), known.end(), [&](const auto& path) { return path.first == hostPath; });
    if (found != known.end()) {
        asked.emplace_back(std::exchange(found->first, {}), found->second);  // no path asked is empty
        return found->second;
    }
    std::string path(hostPath);
    std::optional<DirectoryIdentity> identity;
    if (struct stat info {}; ::stat(path.c_str(), &info) == 0) identity = identityOf(info);
    asked.emplace_back(std::move(path), identity);
    return identity;
}

// The known parent of `directory`, or the end of the parents known.
auto knownParentOf(DirectoryIdentity directory) {
    const auto& parentOf = known().parentOf;
    return std::find_if(parentOf.begin(), parentOf.end(), [&](const auto& entry) { return entry.first == directory; });
}

// Keeps of the parents known only those of `directories`.
void keepParentsOf(const std::vector<DirectoryIdentity>& directories) {
    std::erase_if(known().parentOf, [&](const auto& entry) {
        return std::find(directories.begin(), directories.end(), entry.first) == directories.end();
    });
}

// From a directory whose parent is known, up to the root.
void addKnownParents(DirectoryIdentity directory, std::vector<DirectoryIdentity>& ancestors) {
    const auto& parentOf = known().parentOf;
    for (auto parent = knownParentOf(directory); parent != parentOf.end() && !(parent->second == directory);
         parent = knownParentOf(directory)) {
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
        if (knownParentOf(here) != parentOf.end()) {
            addKnownParents(here, ancestors);
            break;
        }
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd != directoryFd) ::close(fd);
        fd = parent;
        reached = fd >= 0 && ::fstat(fd, &info) == 0;
        if (!reached) break;
        parentOf.emplace_back(here, identityOf(info));
        if (identityOf(info) == here) break;  // the root
    }
    if (fd >= 0 && fd != directoryFd) ::close(fd);
}

}  // namespace

std::vector<DirectoryIdentity> ancestorsOf(const std::string& hostDirectory, int directoryFd) {
    PathIdentities& along = known().alongPath;
    PathIdentities asked;
    asked.reserve(along.size() + 1);  // a directory beside the last one lies as deep
    std::vector<DirectoryIdentity> ancestors;
    const std::string_view path = hostDirectory;
    for (std::size_t end = path.size(); end != std::string_view::npos && end > 0; end = path.rfind('/', end - 1)) {
        if (const auto identity = identityOfPath(path.substr(0, end), along, asked)) ancestors.push_back(*identity);
    }
    const std::size_t aboveOnHost = ancestors.size();
    addHostAncestors(directoryFd, ancestors);
    keepParentsOf({ancestors.begin() + static_cast<std::ptrdiff_t>(aboveOnHost), ancestors.end()});
    if (const auto root = identityOfPath("/", along, asked)) ancestors.push_back(*root);
    along = std::move(asked);
    return ancestors;
}

}  // namespace tarvex::posix
