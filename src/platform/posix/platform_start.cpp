// What the POSIX host sets up itself when the layer starts
// (platform_start.cpp).
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/failure_numbers.h"
#include "platform/host/current_directories.h"
#include "platform/host/host_start.h"
#include "platform/io_result.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/name_view_setting.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/start_directory.h"
#include "platform/run_end.h"

namespace tarvex::host {

namespace {

std::string hostWorkingDirectory() {
    char path[PATH_MAX];
    if (::getcwd(path, sizeof path) == nullptr) return "";
    return path;
}

}  // namespace

void startHostLayer() {
    posix::startPlatformState();
    posix::loadFaultPoints();
    ::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write
    ::signal(SIGXFSZ, SIG_IGN);  // a file over its size limit is a failed write
    posix::platform.names = posix::nameViewSetting().value_or(NameView::dosbox);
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

}  // namespace tarvex::host
