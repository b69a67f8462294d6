#pragma once
// Inside the POSIX layer: the kinds of drive (platform/host/drive_backend.h)
// that the POSIX host serves, host directories and CD images. setUpDrives
// gives each drive its backend, held in the layer's state record; the
// lookups, the directory search, the opens, the changes to the disk and the
// label go through it (DriveBackend::of).
#include <memory>
#include <string>

#include "platform/host/drive_backend.h"
#include "platform/posix/file_descriptors.h"
#include "platform/posix/host_paths.h"

namespace tarvex::posix {

// How a file is created: `access` is O_WRONLY or O_RDWR.
struct FileCreation {
    int access = 0;
    Truncation truncation = Truncation::atOpen;
};

using DriveBackend = host::DriveBackend<PosixHost>;

// A drive served by a host directory (drive_settings: TARVEX_DRIVE_x, a
// mount line, the defaults), or by none (the drive is not there).
std::unique_ptr<DriveBackend> hostDirectoryDrive(int drive);

// A drive served by the CD image at `imagePath`, opened now (a drive whose
// image cannot be read is not there). Nothing is ever written to one: a
// write fails as on a write-protected medium (150).
std::unique_ptr<DriveBackend> imageDrive(int drive, const std::string& imagePath);

}  // namespace tarvex::posix
