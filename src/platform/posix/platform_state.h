#pragma once
// Inside the POSIX layer: everything the layer keeps for the run, in one
// place, so that startPlatform can set it up again (the unit tests do).
#include <array>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/current_directories.h"
#include "platform/host/run_end_steps.h"
#include "platform/text_file.h"

namespace tarvex::posix {

inline constexpr int driveCount = dosDriveCount;

struct DriveState {
    std::string hostRoot;  // the host directory as set, normalised; empty: no drive
    std::string realRoot;  // the same with symbolic links resolved, when it exists
    // The current directory was entered by changeDirectory, whose check
    // of it passed through every directory above it.
    bool currentEntered = false;
};

struct PlatformState {
    std::array<DriveState, driveCount> drives;
    CurrentDirectories current;           // the current drive, and each drive's current directory
    std::vector<std::string> argumentWords;  // the command tail split into words, host paths in DOS form
    std::vector<std::string> typedWords;     // the same words as typed
    TextFile console{.state = TextFileState::writing, .handle = 1, .isConsole = true};
    volatile std::sig_atomic_t interruptSignal = 0;  // set by the signal handler
    bool committed = false;               // the run is complete: an interruption changes nothing now
    host::RunEnding ending;               // whether an end of the run has begun, and its code
    // Kept back so that the failure stop has memory for its message when
    // the rest has run out.
    std::unique_ptr<char[]> memoryReserve;
};

extern PlatformState platform;

}  // namespace tarvex::posix
