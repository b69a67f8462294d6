#include "platform/alias_notices.h"

#include "platform/code_page_437.h"
#include "platform/dos_path.h"
#include "platform/notices.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/drives.h"
#include "platform/posix/platform_state.h"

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

}  // namespace

void noticeAliasesIn(const std::string& dosPath) {
    const DosPathText path = parseDosPath(dosPath);
    if (path.drive == noDrive || !path.fromRoot || !posix::driveIsThere(path.drive)) return;
    posix::startPathLookup();
    std::string hostDirectory = platform.drives[path.drive].hostRoot;
    for (const std::string& component : path.components) {
        const posix::EntryFound found = posix::findListedEntry(hostDirectory, component, false);
        if (!found.entry) return;
        if (found.entry->alias) noticeAlias(hostDirectory, dosPath, found.entry->hostName);
        hostDirectory += hostDirectory == "/" ? found.entry->hostName : "/" + found.entry->hostName;
    }
}

}  // namespace tarvex
