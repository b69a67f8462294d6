#include "platform/alias_notices.h"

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

void noticeAlias(const std::string& hostDirectory, const std::string& dosPath, const std::string& hostName) {
    if (!platform.aliasNotices.insert(hostDirectory).second) return;
    writeNotice(" * " + dosPath + " holds an alias (for " + cp437FromUtf8(hostName, '_') + " in " +
                cp437FromUtf8(hostDirectory, '_') +
                "): it follows the order in which the host lists that directory; rename the entry there "
                "to an 8.3 name to make the path stable");
}

// A path as the sysop wrote it (a TIC line's) can name an entry by its host
// name, which DOS inside the emulator does not open.
void noticeHostName(const std::string& hostPath, const std::string& dosPath, const std::string& dosName) {
    if (!platform.hostNameNotices.insert(hostPath).second) return;
    writeNotice(" * " + dosPath + " names " + cp437FromUtf8(hostPath, '_') +
                " by its host name, which DOS does not open: DOS sees it as " + dosName +
                "; rename the entry to an 8.3 name, or write that name");
}

}  // namespace

void noticeAliasesIn(const std::string& dosPath) {
    const DosPathText path = parseDosPath(dosPath);
    if (path.drive == noDrive || !path.fromRoot || !host::driveIsThere(path.drive)) return;
    std::string hostDirectory = platform.drives[path.drive].hostRoot;
    if (hostDirectory.empty()) return;  // a CD image: its names are DOS names, with no host names behind them
    posix::startPathLookup();
    for (const std::string& component : path.components) {
        const posix::EntryFound found = posix::findListedEntry(hostDirectory, component, false);
        if (!found.entry) return;
        const std::string hostPath =
            hostDirectory == "/" ? "/" + found.entry->hostName : hostDirectory + "/" + found.entry->hostName;
        if (upperCased(component) != found.entry->dosName) {
            noticeHostName(hostPath, dosPath, found.entry->dosName);
        } else if (found.entry->alias) {
            noticeAlias(hostDirectory, dosPath, found.entry->hostName);
        }
        hostDirectory = hostPath;
    }
}

}  // namespace tarvex
