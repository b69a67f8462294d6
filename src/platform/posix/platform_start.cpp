#include "platform/failure_numbers.h"
#include "platform/platform_start.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/host/console_binding.h"
#include "platform/host/drives.h"
#include "platform/host/portable_state.h"
#include "platform/host/process_arguments.h"
#include "platform/interruption.h"
#include "platform/io_result.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/directory_identities.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/name_view_setting.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/preview_view.h"
#include "platform/posix/start_directory.h"
#include "platform/run_end.h"

namespace tarvex {

namespace {

using posix::platform;

std::string hostWorkingDirectory() {
    char path[PATH_MAX];
    if (::getcwd(path, sizeof path) == nullptr) return "";
    return path;
}

void takeStartDirectory() {
    const std::string working = hostWorkingDirectory();
    if (working.empty()) {
        failureStop({pathNotFound, "read the working directory", "", "", std::strerror(errno)});
    }
    if (!posix::takeStartDirectory(working)) {
        failureStop({pathNotFound, "find a drive for the working directory", "", working,
                     "no drive covers it (set TARVEX_DRIVE_<letter> to a directory that holds it)"});
    }
}

}  // namespace

void startPlatform(int argc, char** argv) {
    platform.committed = false;
    platform.ending = {};
    platform.undo = {};
    platform.interruptSignal = 0;
    host::bindConsole();
    posix::loadFaultPoints();
    host::startPortableLayer();
    ::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write
    ::signal(SIGXFSZ, SIG_IGN);  // a file over its size limit is a failed write
    catchInterruptions();
    posix::endPreviewView();
    posix::forgetListings();  // the host directories are read anew
    posix::forgetDirectoryIdentities();
    platform.recordBuffers.clear();
    platform.namedLinks.clear();
    platform.passedOverNotices.clear();
    platform.aliasNotices.clear();
    platform.hostNameNotices.clear();
    platform.names = posix::nameViewSetting().value_or(NameView::dosbox);
    host::setUpDrives();
    takeStartDirectory();
    host::takeArguments(argc, argv);
}

}  // namespace tarvex
