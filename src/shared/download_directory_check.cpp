#include "shared/download_directory_check.h"

#include "platform/directories.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/upper_case.h"

namespace tarvex {

namespace {

// The drive letter of a DOS path: its own, else the current drive's.
char driveLetterOf(const std::string& path) {
    return upperCase(path.size() >= 2 && path[1] == ':' ? path[0] : currentDirectory(0, 1)[0]);
}

}  // namespace

DirectoryVerdict DownloadDirectoryCheck::verdictOn(const std::string& pathKey) {
    std::string probe = pathKey;
    if (!probe.empty() && probe.back() == '\\') probe.pop_back();  // C:\ is tested as C:
    switch (probeDirectory(probe)) {
        case DirectoryProbe::enterable:
            return DirectoryVerdict::present;
        case DirectoryProbe::missing:
            takeIoResult();
            return DirectoryVerdict::gone;
        case DirectoryProbe::refused:
            takeIoResult();
            writeNotice(" * Area kept, its directory cannot be entered (" + pathKey + ")");
            return DirectoryVerdict::unknown;
        case DirectoryProbe::driveNotThere: {
            const std::string reason = pendingIoFailure().reason;
            takeIoResult();
            if (drivesNamed_.insert(driveLetterOf(probe)).second) writeNotice(" * Areas kept: " + reason);
            return DirectoryVerdict::unknown;
        }
        case DirectoryProbe::failed:
            break;
    }
    checkIoResult();
    return DirectoryVerdict::unknown;  // not reached: the failure stop has ended the run
}

}  // namespace tarvex
