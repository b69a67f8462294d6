#pragma once
// Inside the POSIX layer: the points at which a test cuts a run off as a
// kill, a power cut or a failing disk would. Every change the layer makes
// to the file system (a create, a write, a cut, a sync, a rename, an erase,
// a step of the undo) passes one first; they are counted from 1.
//
//   TARVEX_TEST_CRASH_AT=N  the process ends with SIGKILL at the N-th.
//   TARVEX_TEST_FAIL_AT=N   the N-th fails with EIO.
//   TARVEX_TEST_FAIL_UNDO=1 every step of the undo fails with EROFS.
//   TARVEX_TEST_UNSYNCED=FILE  when the process ends, killed or not, FILE
//       lists the files whose latest writes have not been synced, one
//       "DEVICE INODE SIZE" line each, SIZE being the length known to be on
//       the disk: what a power cut at that moment may take.
//
// Without these variables each point costs the test of one flag.
#include <sys/types.h>

#include <map>
#include <string>
#include <utility>

namespace tarvex::posix {

using FileIdentity = std::pair<dev_t, ino_t>;

// What the variables ask for and what has passed, in the layer's state
// record (platform_state.h).
struct FaultPoints {
    bool active = false;
    long crashAt = 0;  // 0: never
    long failAt = 0;   // 0: never
    bool failUndo = false;
    long passed = 0;
    std::string unsyncedListPath;
    std::map<FileIdentity, off_t> lastSynced;  // the size at the last sync
    std::map<FileIdentity, off_t> unsynced;    // written since: the size known to be on the disk
};

// Reads the variables; called when the layer starts.
void loadFaultPoints();

// Called just before each change to the file system; returns 0, or the
// errno with which the change is to fail.
int faultPoint();

// The same for a step of the undo.
int undoFaultPoint();

// The file open as `fd` has been written to or cut.
void noteWritten(int fd);

// The file open as `fd` is on the disk as it stands.
void noteSynced(int fd);

// Everything on the file system of `fd` is on the disk.
void noteFileSystemSynced(int fd);

// The process ends: the files not synced are written down for the test.
void writeUnsyncedFiles();

}  // namespace tarvex::posix
