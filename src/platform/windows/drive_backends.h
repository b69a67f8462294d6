#pragma once
// Inside the Windows layer: the drives of the system as the one kind of
// drive (platform/host/drive_backend.h) that the Windows host serves.
// setUpDrives gives each drive its backend, held in the layer's state
// record; the lookups, the directory search, the opens, the changes to the
// disk and the label go through it (DriveBackend::of).
#include <memory>

#include "platform/host/drive_backend.h"
#include "platform/windows/file_handles.h"
#include "platform/windows/windows_paths.h"

namespace tarvex::win32 {

// How a file is created: `access` is GENERIC_WRITE, with GENERIC_READ
// where the file is read as well.
struct FileCreation {
    unsigned long access = 0;
};

using DriveBackend = host::DriveBackend<WindowsHost>;

// A drive letter of the system, served by Windows itself.
std::unique_ptr<DriveBackend> systemDrive(int drive);

}  // namespace tarvex::win32
