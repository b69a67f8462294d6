#pragma once
// Inside the Windows layer: the operations of a drive of the system, which
// its backend (system_drive.cpp) is made of. Each is written beside the
// code it shares with the rest of the layer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/directory_search.h"
#include "platform/file_names.h"
#include "platform/run_undo.h"
#include "platform/windows/file_handles.h"
#include "platform/windows/windows_paths.h"

namespace tarvex::win32 {

// The system has the drive (drives.cpp), and why not.
bool systemDriveIsThere(int drive);
std::string systemDriveMissingReason(int drive);

// The components on the drive's root as written, else found by the DOS
// names of the entries (windows_paths.cpp).
HostPath resolveOnSystemDrive(int drive, const std::vector<std::string>& components, Lookup lookup);

// Why the directory cannot be entered; 0 when it can (directories.cpp).
unsigned long systemEnterError(const std::wstring& hostPath);

// The entries of the current directory of the current drive that
// `pattern` and `mask` may select (directory_search.cpp).
std::optional<std::vector<FoundEntry>> listCurrentSystemDirectory(const std::string& dosDirectory,
                                                                  const std::string& pattern, std::uint8_t mask);

// Opens the resolved file for reading, and creates one; a reparse point
// (a symbolic link, a junction) under the name is refused: tarvex writes
// no file through a link (file_handles.cpp).
void openSystemFileForReading(OpenedFile& file, const char* operation);
void createSystemFile(OpenedFile& file, unsigned long access, const char* operation);

// What the entry is, why it may not be replaced, and the rename and the
// erase of one (file_names.cpp).
EntryKind systemEntryKind(const HostPath& path);
std::string systemReplaceRefusal(const HostPath& path);
unsigned long renameSystemEntry(const HostPath& source, const HostPath& target, OnAbnormalEnd onAbnormalEnd);
unsigned long eraseSystemFile(const HostPath& path);

// The label that the system gives for the drive's root, in code page 437
// and upper case, cut to 11 characters; empty when there is none. Drives
// and labels on Windows are the system's own: the variables that name them
// on other systems (TARVEX_DRIVE_x, TARVEX_LABEL_x) mean nothing here.
std::string systemDriveLabel(int drive);

}  // namespace tarvex::win32
