#include "platform/posix/directory_identities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/platform_state.h"

namespace tarvex::posix {

namespace {

KnownIdentities& known() { return platform.directoryIdentities; }

DirectoryIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// The identity of `hostPath`, from `known` (the paths asked last) or the host,
// added to `asked`.
std::optional<DirectoryIdentity> identityOfPath(std::string hostPath, const KnownIdentities& known,
                                                std::vector<std::pair<std::string, std::optional<DirectoryIdentity>>>& asked) {
    const auto found = std::find_if(known.alongPath.begin(), known.alongPath.end(),
                                    [&](const auto& path) { return path.first == hostPath; });
    std::optional<DirectoryIdentity> identity;
    if (found != known.alongPath.end()) {
        identity = found->second;
    } else if (struct stat info {}; ::stat(hostPath.c_str(), &info) == 0) {
        identity = identityOf(info);
    }
    asked.emplace_back(std::move(hostPath), identity);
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
    std::vector<std::pair<std::string, std::optional<DirectoryIdentity>>> asked;
    asked.reserve(known().alongPath.size() + 1);  // a directory beside the last one lies as deep
    std::vector<DirectoryIdentity> ancestors;
    for (std::size_t end = hostDirectory.size(); end != std::string::npos && end > 0;
         end = hostDirectory.rfind('/', end - 1)) {
        if (const auto identity = identityOfPath(hostDirectory.substr(0, end), known(), asked)) {
            ancestors.push_back(*identity);
        }
    }
    const std::size_t aboveOnHost = ancestors.size();
    addHostAncestors(directoryFd, ancestors);
    keepParentsOf({ancestors.begin() + static_cast<std::ptrdiff_t>(aboveOnHost), ancestors.end()});
    if (const auto root = identityOfPath("/", known(), asked)) ancestors.push_back(*root);
    known().alongPath = std::move(asked);
    return ancestors;
}

}  // namespace tarvex::posix
