#pragma once
// Inside the Windows layer: everything the layer keeps for the run, in one
// place, so that startPlatform can set it up again.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/current_directories.h"
#include "platform/host/recorded_steps.h"
#include "platform/host/run_end_steps.h"
#include "platform/text_file.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/drive_backends.h"
#include "platform/windows/run_undo.h"
#include "platform/windows/windows_api.h"

namespace tarvex::win32 {

inline constexpr int driveCount = dosDriveCount;

struct PlatformState {
    // What serves each drive letter, set by setUpDrives; none before the
    // layer has started.
    std::array<std::unique_ptr<DriveBackend>, driveCount> drives;
    CurrentDirectories current;               // the current drive, and each drive's current directory
    std::vector<std::string> argumentWords;   // the command tail split into words
    TextFile console{.state = TextFileState::writing, .isConsole = true};
    bool consoleIsScreen = false;             // standard output is a console window
    std::atomic<int> interruption{0};         // the console event noted, plus one
    bool committed = false;                   // the run is complete: an interruption changes nothing now
    host::RunEnding ending;                   // whether an end of the run has begun, and its code
    PreviewView preview;                      // the view of a preview (tarvex --dry-run)
    RecordedSteps<UndoStep> undo;             // the steps an abnormal end takes back
    // The lock file of the system directory, held open for the rest of the
    // process; a new lock takes its place, a new start of the layer leaves it.
    HANDLE lockFile = INVALID_HANDLE_VALUE;
};

extern PlatformState platform;

}  // namespace tarvex::win32
