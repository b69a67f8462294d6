/*
 * Tells whether a directory entry is a symbolic link that leaves its drive. One fstatat on the
 * open directory turns away whatever is no link, so realpath runs for links alone. The resolved
 * target is then compared with the drive's root; a link that resolves to nothing does not count as
 * leading out.
 */
#include "platform/posix/links_out_of_drive.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/notices.h"
#include "platform/posix/platform_state.h"

namespace tarvex::posix {

namespace {

bool isSymbolicLinkAt(int directoryFd, const std::string& hostName) {
    struct stat info {};
    return ::fstatat(directoryFd, hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// The path with every link resolved; empty when the link leads nowhere.
std::string resolvedPathOf(const std::string& hostPath) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(hostPath.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

bool liesIn(const std::string& path, const std::string& directory) {
    if (directory == "/") return true;
    // The next character must end a component: for "/mnt/c", "/mnt/c/A" lies in it but "/mnt/cd"
    // does not.
    return path.compare(0, directory.size(), directory) == 0 &&
           (path.size() == directory.size() || path[directory.size()] == '/');
}

std::string driveText(int drive) { return std::string(1, static_cast<char>('A' + drive)) + ":"; }

}  // namespace

bool isLinkOutOfDrive(int directoryFd, const std::string& hostDirectory, const std::string& hostName, int drive,
                      const std::string& dosPath) {
    if (!isSymbolicLinkAt(directoryFd, hostName)) return false;
    const std::string linkPath = (hostDirectory == "/" ? "" : hostDirectory) + "/" + hostName;
    const std::string target = resolvedPathOf(linkPath);
    const DriveState& state = platform.drives[drive];
    // realpath has resolved the target's links, so realRoot is preferred for the comparison.
    const std::string& root = state.realRoot.empty() ? state.hostRoot : state.realRoot;
    if (target.empty() || liesIn(target, root)) return false;
    // insert succeeds once for each link path, so later searches pass the link over silently.
    if (platform.namedLinks.insert(linkPath).second) {
        writeNotice(" * Link out of drive " + driveText(drive) + " passed over (" + dosPath + ")");
    }
    return true;
}

}  // namespace tarvex::posix
