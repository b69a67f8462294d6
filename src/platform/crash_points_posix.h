#pragma once
// Inside the POSIX layer: the points at which a test cuts a run off as a
// kill or a power cut would. With TARVEX_TEST_CRASH_AT=N the process ends
// with SIGKILL just before its N-th change to the file system (a create, a
// write, a cut, a sync, a rename, an erase, a step of the undo). With
// TARVEX_TEST_UNSYNCED=FILE it first writes to FILE the files whose latest
// writes have not been synced, one "DEVICE INODE SIZE" line each, SIZE
// being the length known to be on the disk: what a power cut at that
// moment may take. A run that ends by itself writes the same list at its
// end. Without these variables each point costs the test of one flag.
namespace tarvex::posix {

// Reads the variables; called when the layer starts.
void loadCrashPoints();

// Called just before each change to the file system.
void crashPoint();

// The file open as `fd` has been written to or cut.
void noteWritten(int fd);

// The file open as `fd` is on the disk as it stands.
void noteSynced(int fd);

// Everything on the file system of `fd` is on the disk.
void noteFileSystemSynced(int fd);

// The run ends: the files not synced are written down for the test.
void writeUnsyncedFiles();

}  // namespace tarvex::posix
