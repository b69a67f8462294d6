// What the Windows host sets up itself when the layer starts
// (platform_start.cpp).
#include "platform/failure_numbers.h"
#include "platform/host/current_directories.h"
#include "platform/host/host_start.h"
#include "platform/io_result.h"
#include "platform/run_end.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/start_directories.h"
#include "platform/windows/windows_api.h"

namespace tarvex::host {

using win32::platform;

// The rest of the state record is set by the steps of the start that
// follow: the console, the drives, the current directories.
void startHostLayer() {
    platform.ending = {};
    platform.undo = {};
    platform.interruption = 0;
    win32::endPreviewView();
    // A drive that is not ready or a disk that is write-protected fails the
    // operation at once instead of asking the user in a window.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

void takeStartDirectory() {
    if (!win32::takeStartDirectories()) {
        failureStop({pathNotFound, "find a drive for the working directory", "", "",
                     "it is on no drive letter (start tarvex from a directory on a drive)"});
    }
}

}  // namespace tarvex::host
