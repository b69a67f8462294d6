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
#include "platform/windows/windows_api.h"

namespace tarvex::win32 {

inline constexpr int driveCount = dosDriveCount;

// A step of the run as an abnormal end takes it back (run_undo.cpp): a
// created file is erased, a renamed one is renamed back. Windows paths.
struct UndoStep {
    enum class Kind { eraseCreated, renameBack };
    Kind kind = Kind::eraseCreated;
    std::wstring path;         // the created file, or the rename's new name
    std::wstring renamedFrom;  // the rename's old name
    // A created file still open: closed before it is erased, so that its
    // name is free at once for the rename back of the file it replaced.
    void* openHandle = nullptr;
};

struct PlatformState {
    // What serves each drive letter, set by setUpDrives; none before the
    // layer has started.
    std::array<std::unique_ptr<DriveBackend>, driveCount> drives;
    CurrentDirectories current;               // the current drive, and each drive's current directory
    TextFile console{.state = TextFileState::writing, .isConsole = true};
    bool consoleIsScreen = false;             // standard output is a console window
    std::atomic<int> interruption{0};         // the console event noted, plus one
    host::RunEnding ending;                   // whether an end of the run has begun, and its code
    PreviewView preview;                      // the view of a preview (tarvex --dry-run)
    // The steps an abnormal end takes back; once the run is complete, an
    // interruption changes nothing.
    RecordedSteps<UndoStep> undo;
    // The lock file of the system directory, held open for the rest of the
    // process; a new lock takes its place, a new start of the layer leaves it.
    HANDLE lockFile = INVALID_HANDLE_VALUE;
};

extern PlatformState platform;

}  // namespace tarvex::win32
