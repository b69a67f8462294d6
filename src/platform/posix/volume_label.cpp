// The label of a drive: TARVEX_LABEL_<letter> when it is set (cut to 11
// characters, upper-cased; set empty, the drive has none), else the drive's
// backend's: for a host directory the label its mount line gives, else that
// of the file system that holds it (its link in /dev/disk/by-label, or the
// volume identifier of an ISO 9660 medium).

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/host/search_results.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/host_directory_drive.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"

namespace tarvex::posix {

namespace {

constexpr std::size_t labelMaximum = 11;
constexpr const char* labelLinkDirectory = "/dev/disk/by-label";

// Both fields stay empty when no mount line matches; sameDevice then has no source to compare.
struct MountSource {
    std::string fileSystemType;
    std::string device;
};

// The mount of the device number `device` in /proc/self/mountinfo:
// "id parent major:minor root mountpoint options [tags] - type source ...".
MountSource mountOf(dev_t device) {
    std::ifstream mounts("/proc/self/mountinfo");
    // The table gives the number in decimal, so major 8 and minor 1 are looked for as "8:1".
    const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, number, word;
        fields >> id >> parent >> number;
        if (number != wanted) continue;
        // The number of optional tags varies, so words are skipped up to the lone "-", which the
        // type and the source follow.
        while (fields >> word && word != "-") {
        }
        MountSource source;
        fields >> source.fileSystemType >> source.device;
        return source;
    }
    return {};
}

int hexDigit(char character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return -1;
}

// udev writes unsafe characters of a label as \xNN.
std::string decodedLinkName(const std::string& name) {
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape needs all four characters and two valid hex digits; otherwise the backslash is
        // copied as it stands.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hexDigit(name[i + 2]) >= 0 &&
            hexDigit(name[i + 3]) >= 0) {
            // "\x20" gives 2 * 16 + 0 = 32, a space; the three added to i and the loop's own step
            // pass all four characters.
            label += static_cast<char>(hexDigit(name[i + 2]) * 16 + hexDigit(name[i + 3]));
            i += 3;
        } else {
            label += name[i];
        }
    }
    return label;
}

// stat follows the link, so st_rdev is the number of the block device behind it. That is compared
// with the directory's device number, then with the device the mount names, since a file system
// may report a number that is not its block device's.
bool sameDevice(const std::string& link, dev_t device, const std::string& source) {
    struct stat target {};
    if (::stat(link.c_str(), &target) != 0 || !S_ISBLK(target.st_mode)) return false;
    if (target.st_rdev == device) return true;
    struct stat sourceTarget {};
    return !source.empty() && ::stat(source.c_str(), &sourceTarget) == 0 && S_ISBLK(sourceTarget.st_mode) &&
           sourceTarget.st_rdev == target.st_rdev;
}

// The first matching link gives the label; the loop is left by break so that the directory is
// still closed. Empty when the link directory cannot be opened or nothing matches.
std::string labelFromLinks(dev_t device, const std::string& source) {
    DIR* links = ::opendir(labelLinkDirectory);
    if (links == nullptr) return {};
    std::string label;
    while (const dirent* link = ::readdir(links)) {
        const std::string name = link->d_name;
        if (name == "." || name == "..") continue;
        if (sameDevice(std::string(labelLinkDirectory) + "/" + name, device, source)) {
            label = decodedLinkName(name);
            break;
        }
    }
    ::closedir(links);
    return label;
}

// The volume identifier of the primary volume descriptor (sector 16).
std::string isoVolumeIdentifier(const std::string& device) {
    constexpr off_t descriptorOffset = 16 * 2048;
    constexpr std::size_t identifierOffset = 40;
    constexpr std::size_t identifierLength = 32;
    const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    // Holds 40 + 32 = 72 bytes, just enough of the sector to reach the end of the identifier.
    char descriptor[identifierOffset + identifierLength] = {};
    const ssize_t got = ::pread(fd, descriptor, sizeof descriptor, descriptorOffset);
    ::close(fd);
    // A failed or short read, a descriptor type other than 1 or a missing "CD001" mark all count
    // as no label.
    if (got != static_cast<ssize_t>(sizeof descriptor) || descriptor[0] != 1 ||
        std::string(descriptor + 1, 5) != "CD001") {
        return {};
    }
    std::string identifier(descriptor + identifierOffset, identifierLength);
    // Cuts the padding spaces. For a field of spaces only, npos + 1 wraps to 0 and the whole
    // string is erased.
    identifier.erase(identifier.find_last_not_of(' ') + 1);
    return identifier;
}

std::string fileSystemLabel(const std::string& hostDirectory) {
    struct stat directory {};
    if (::stat(hostDirectory.c_str(), &directory) != 0) return {};
    const MountSource mount = mountOf(directory.st_dev);
    std::string label = labelFromLinks(directory.st_dev, mount.device);
    // The medium itself is read only when no link gave a label.
    if (label.empty() && mount.fileSystemType == "iso9660") label = isoVolumeIdentifier(mount.device);
    return label.empty() ? std::string() : cutTo(dosNameOf(label), labelMaximum);
}

}  // namespace

}  // namespace tarvex::posix

// Drive 0 is A, so drive 2 reads TARVEX_LABEL_C. getenv returns null only for an unset variable,
// so an empty value still keeps the backend from being asked.
std::string tarvex::host::driveLabel(int drive) {
    const std::string variable = std::string("TARVEX_LABEL_") + static_cast<char>('A' + drive);
    if (const char* given = std::getenv(variable.c_str())) {
        return upperCased(cutTo(given, posix::labelMaximum));
    }
    return posix::DriveBackend::of(drive).label();
}

namespace tarvex::posix {

std::string hostDirectoryLabel(int drive) {
    const DriveState& state = platform.drives[drive];
    // The mount's label is final: when it is empty, the file system is not asked instead.
    if (!state.mountedBy.empty()) return cutTo(state.mountLabel, labelMaximum);
    const HostPath root = hostPathOf(std::string(1, static_cast<char>('A' + drive)) + ":\\", Lookup::existing);
    if (root.failure != 0) return {};
    return fileSystemLabel(root.hostPath);
}

}  // namespace tarvex::posix
