#include "platform/failure_numbers.h"
#include "platform/platform_start.h"

#include "platform/host/console_binding.h"
#include "platform/host/drives.h"
#include "platform/host/portable_state.h"
#include "platform/host/process_arguments.h"
#include "platform/interruption.h"
#include "platform/io_result.h"
#include "platform/run_end.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/start_directories.h"
#include "platform/windows/windows_api.h"

namespace tarvex {

namespace {

using win32::platform;

void takeStartDirectories() {
    if (!win32::takeStartDirectories()) {
        failureStop({pathNotFound, "find a drive for the working directory", "", "",
                     "it is on no drive letter (start tarvex from a directory on a drive)"});
    }
}

}  // namespace

// The command line and the environment come from the system in UTF-16
// (host::takeArguments leaves the narrow arguments of main unused).
void startPlatform(int argc, char** argv) {
    platform.committed = false;
    platform.ending = {};
    platform.undo = {};
    platform.interruption = 0;
    // A drive that is not ready or a disk that is write-protected fails the
    // operation at once instead of asking the user in a window.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    host::bindConsole();
    host::startPortableLayer();
    catchInterruptions();
    host::setUpDrives();
    win32::endPreviewView();
    takeStartDirectories();
    host::takeArguments(argc, argv);
}

}  // namespace tarvex
