#include "platform/alias_notices.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/code_page_437.h"
#include "platform/dos_path.h"
#include "platform/host/drives.h"
#include "platform/notices.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/platform_state.h"
#include "platform/upper_case.h"

namespace tarvex {

namespace {

using posix::platform;

void noticeAlias(const std::string& hostDirectory, std::string_view dosPath, const std::string& hostName) {
    if (!platform.aliasNotices.insert(hostDirectory).second) return;
    writeNotice(" * " + std::string(dosPath) + " holds an alias (for " + cp437FromUtf8(hostName, '_') + " in " +
                cp437FromUtf8(hostDirectory, '_') +
                "): it follows the order in which the host lists that directory; rename the entry there "
                "to an 8.3 name to make the path stable");
}

// A path as the sysop wrote it (a TIC line's) can name an entry by its host
// name, which DOS inside the emulator does not open.
void noticeHostName(const std::string& hostPath, std::string_view dosPath, const std::string& dosName) {
    if (!platform.hostNameNotices.insert(hostPath).second) return;
    writeNotice(" * " + std::string(dosPath) + " names " + cp437FromUtf8(hostPath, '_') +
                " by its host name, which DOS does not open: DOS sees it as " + dosName +
                "; rename the entry to an 8.3 name, or write that name");
}

// How many of the components of `path` the path checked last had too,
// while the listings say what they said then.
std::size_t checkedBefore(const DosPathText& path) {
    const posix::AliasCheckedPath& checked = platform.aliasCheckedPath;
    if (checked.drive != path.drive || checked.generation != posix::listingsGeneration()) return 0;
    const std::size_t most = std::min(checked.components.size(), path.components.size());
    const auto first = path.components.begin();
    const auto differ = std::mismatch(first, first + static_cast<std::ptrdiff_t>(most), checked.components.begin());
    return static_cast<std::size_t>(differ.first - first);
}

// The path leads through the name that the path checked last found
// missing: nothing on it is there to give a notice.
bool belowCheckedMissing(std::size_t shared) {
    const posix::AliasCheckedPath& checked = platform.aliasCheckedPath;
    return checked.endsMissing && shared == checked.components.size();
}

constexpr std::size_t shortBaseMaximum = 8;
constexpr std::size_t shortExtensionMaximum = 3;

// What a byte is to a path of plain short names: 8.3 names of capitals,
// digits, '_' and '-'. The emulator shows such a name as it stands
// wherever the host lists it, and no alias reads so (an alias holds a "~"):
// the entry it leads to, if any, has it for its DOS name, so it is no alias
// and is not named by its host name.
enum class PathByte : std::uint8_t { other, plain, dot, separator };

constexpr std::array<PathByte, 256> pathBytes = [] {
    std::array<PathByte, 256> kinds{};
    for (int byte = 'A'; byte <= 'Z'; ++byte) kinds[byte] = PathByte::plain;
    for (int byte = '0'; byte <= '9'; ++byte) kinds[byte] = PathByte::plain;
    kinds['_'] = kinds['-'] = PathByte::plain;
    kinds['.'] = PathByte::dot;
    kinds['\\'] = kinds['/'] = PathByte::separator;  // as DOS takes either
    return kinds;
}();

PathByte kindAt(std::string_view text, std::size_t at) {
    return at < text.size() ? pathBytes[static_cast<unsigned char>(text[at])] : PathByte::other;
}

// How many plain characters follow from `at` on.
std::size_t plainRunAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (kindAt(text, end) == PathByte::plain) ++end;
    return end - at;
}

// True when every component of `dosPath` is a plain short name: the path
// can give no notice, whatever the host holds, so it needs no walk.
bool holdsOnlyPlainNames(std::string_view dosPath) {
    if (dosPath.size() >= 2 && dosPath[1] == ':') dosPath.remove_prefix(2);
    for (std::size_t at = 0; at < dosPath.size();) {
        const std::size_t baseLength = plainRunAt(dosPath, at);
        if (baseLength > shortBaseMaximum) return false;
        at += baseLength;
        if (kindAt(dosPath, at) == PathByte::dot) {
            const std::size_t extensionLength = plainRunAt(dosPath, at + 1);
            if (baseLength == 0 || extensionLength == 0 || extensionLength > shortExtensionMaximum) return false;
            at += 1 + extensionLength;
        }
        if (at == dosPath.size()) break;
        if (kindAt(dosPath, at) != PathByte::separator) return false;
        ++at;
    }
    return true;
}

void forgetCheckedPath() {
    posix::AliasCheckedPath& checked = platform.aliasCheckedPath;
    checked.components.clear();
    checked.hostPaths.clear();
    checked.endsMissing = false;
}

}  // namespace

// A path of plain short names alone (what a scan of 8.3 directories
// writes) is not walked. The directories that the last path checked
// shares with this one have given their notices (each comes once in a
// run): the walk begins below them, and below a name it found missing
// there is nothing to walk.
void noticeAliasesIn(std::string_view dosPath) {
    if (holdsOnlyPlainNames(dosPath)) return;
    const DosPathText path = parseDosPath(dosPath);
    if (path.drive == noDrive || !path.fromRoot || !host::driveIsThere(path.drive)) return;
    // A CD image: its names are DOS names, with no host names behind them.
    if (platform.drives[path.drive].hostRoot.empty()) return;
    posix::startPathLookup();
    posix::AliasCheckedPath& checked = platform.aliasCheckedPath;
    const std::size_t shared = checkedBefore(path);
    if (belowCheckedMissing(shared)) return;
    checked.drive = path.drive;
    checked.endsMissing = false;
    checked.components.resize(shared);
    checked.hostPaths.resize(shared);
    checked.generation = posix::listingsGeneration();
    // The directory walked through, where the checked path keeps it.
    const std::string* hostDirectory =
        shared == 0 ? &platform.drives[path.drive].hostRoot : &checked.hostPaths.back();
    for (std::size_t index = shared; index < path.components.size(); ++index) {
        const std::string& component = path.components[index];
        const posix::EntryFound found = posix::findListedEntry(*hostDirectory, component, false);
        if (!found.entry) {
            checked.components.push_back(component);
            checked.endsMissing = true;
            break;
        }
        std::string hostPath =
            *hostDirectory == "/" ? "/" + found.entry->hostName : *hostDirectory + "/" + found.entry->hostName;
        if (upperCased(component) != found.entry->dosName) {
            noticeHostName(hostPath, dosPath, found.entry->dosName);
        } else if (found.entry->alias) {
            noticeAlias(*hostDirectory, dosPath, found.entry->hostName);
        }
        checked.components.push_back(component);
        checked.hostPaths.push_back(std::move(hostPath));
        hostDirectory = &checked.hostPaths.back();
    }
    // What was found before a listing changed may lead elsewhere now.
    if (checked.generation != posix::listingsGeneration()) forgetCheckedPath();
}

}  // namespace tarvex
