#pragma once
// Inside the POSIX layer: everything the layer keeps for the run, its
// caches and settings, in one place, so that startPlatform can set it up
// again (the unit tests do).
#include <array>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/emulator_names.h"
#include "platform/host/current_directories.h"
#include "platform/host/recorded_steps.h"
#include "platform/host/run_end_steps.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/directory_identities.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/path_caches.h"
#include "platform/posix/preview_view.h"
#include "platform/posix/record_file.h"
#include "platform/posix/tested_parent.h"
#include "platform/text_file.h"

namespace tarvex::posix {

inline constexpr int driveCount = dosDriveCount;

struct DriveState {
    std::string hostRoot;  // the host directory as set, normalised; empty: no drive
    std::string realRoot;  // the same with symbolic links resolved, when it exists
    // The current directory was entered by changeDirectory, whose check
    // of it passed through every directory above it.
    bool currentEntered = false;
    // Mounted by a line of the emulator's configuration (empty: set by
    // TARVEX_DRIVE_x or by default), and the label that mount shows.
    std::string mountedBy;
    std::string mountLabel;
    // What serves the drive (a host directory, a CD image), chosen by
    // setUpDrives; none before the layer has started.
    std::unique_ptr<DriveBackend> backend;
};

// A step of the run as an abnormal end takes it back (run_undo.cpp): a
// created file is erased, a renamed one is renamed back. Host paths.
struct UndoStep {
    enum class Kind { eraseCreated, renameBack };
    Kind kind = Kind::eraseCreated;
    std::string path;         // the created file, or the rename's new name
    std::string renamedFrom;  // the rename's old name
};

struct PlatformState {
    std::array<DriveState, driveCount> drives;
    CurrentDirectories current;           // the current drive, and each drive's current directory
    ListingCache listings;                // the listings of host directories kept for the run
    PassedDirectories passedDirectories;      // what walks to host paths have passed through
    CurrentHostDirectory currentHostDirectory;  // where the current directory of a drive was last found
    ResolvedParent resolvedParent;              // the directory the last walk reached before its last component
    AliasCheckedPath aliasCheckedPath;          // the directories of the path last checked for aliases
    TestedParent testedParent;                  // open for the tests of the directories in it
    TextFile console{.state = TextFileState::writing, .handle = 1, .isConsole = true};
    // A terminal shows the progress as it comes; a file or a pipe takes it
    // in blocks, once the first line has shown that it takes anything at all.
    bool consoleOnTerminal = false;
    bool errorOnTerminal = false;  // standard error is a terminal, which gets its text as drawn
    // The system's limit on the size of a file this process writes
    // (RLIMIT_FSIZE, -1: none), asked at the first file opened for writing.
    std::optional<std::int64_t> fileSizeLimit;
    // The buffers of the open record files, at their descriptors (which are
    // small numbers): found without a search at every record.
    std::vector<std::unique_ptr<RecordBuffer>> recordBuffers;
    std::set<std::string> namedLinks;         // the links out of a drive already named, by host path
    std::set<std::string> passedOverNotices;  // what the directory search has named as passed over
    std::set<std::string> aliasNotices;       // the host directories whose aliases have been named
    std::set<std::string> hostNameNotices;    // the entries named as written by their host names
    NameView names = NameView::dosbox;        // the names host-directory drives show (TARVEX_NAMES)
    KnownIdentities directoryIdentities;      // of the directories along the path the search asked last
    volatile std::sig_atomic_t interruptSignal = 0;  // set by the signal handler
    host::RunEnding ending;               // whether an end of the run has begun, and its code
    PreviewView preview;                  // the view of a preview (tarvex --dry-run)
    // The steps an abnormal end takes back; once the run is complete, an
    // interruption changes nothing.
    RecordedSteps<UndoStep> undo;
    // The system directory's lock, held by this open directory for the rest
    // of the process (-1: none); a new lock takes its place, a new start
    // of the layer leaves it.
    int lockedDirectory = -1;
    FaultPoints faultPoints;  // test-only: where a test cuts the run off (TARVEX_TEST_*)
};

extern PlatformState& platform;

// Sets the record up anew for a run, but for the lock: the files and the
// directory that it holds open are closed, everything else is emptied.
void startPlatformState();

}  // namespace tarvex::posix
