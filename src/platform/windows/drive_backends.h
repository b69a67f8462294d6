#pragma once
// Inside the Windows layer: the drives of the system as the one kind of
// drive (platform/host/drive_backend.h) that the Windows host serves, and
// the way to the backend of a drive. setUpDrives gives each drive its
// backend, held in the layer's state record; the lookups, the directory
// search, the opens, the changes to the disk and the label go through it.
#include <memory>

#include "platform/host/drive_backend.h"
#include "platform/windows/host_files.h"
#include "platform/windows/host_paths.h"

namespace tarvex::win32 {

// How a file is created: `access` is GENERIC_WRITE, with GENERIC_READ
// where the file is read as well.
struct FileCreation {
    unsigned long access = 0;
};

struct WindowsDriveTypes {
    using Path = HostPath;
    using File = OpenedFile;
    using Lookup = win32::Lookup;
    using Creation = FileCreation;
    using Error = unsigned long;  // a Windows error code
};

using DriveBackend = host::DriveBackend<WindowsDriveTypes>;

// A drive letter of the system, served by Windows itself.
std::unique_ptr<DriveBackend> systemDrive(int drive);

// Gives every drive letter its backend.
void setUpDrives();

// The backend of `drive` (A..Z).
DriveBackend& backendOf(int drive);

// The backend of the drive that the resolved `path` is on.
DriveBackend& backendOf(const HostPath& path);

}  // namespace tarvex::win32
