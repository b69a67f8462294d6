#pragma once
// Inside the POSIX layer: the kinds of drive (platform/host/drive_backend.h)
// that the POSIX host serves, host directories and CD images, and the way
// to the backend of a drive. setUpDrives gives each drive its backend, held
// in the layer's state record; the lookups, the directory search, the opens,
// the changes to the disk and the label go through it.
#include <memory>
#include <string>

#include "platform/host/drive_backend.h"
#include "platform/posix/host_files.h"
#include "platform/posix/host_paths.h"

namespace tarvex::posix {

// How a file is created: `access` is O_WRONLY or O_RDWR.
struct FileCreation {
    int access = 0;
    Truncation truncation = Truncation::atOpen;
};

struct PosixDriveTypes {
    using Path = HostPath;
    using File = OpenedFile;
    using Lookup = posix::Lookup;
    using Creation = FileCreation;
    using Error = int;  // an errno
};

using DriveBackend = host::DriveBackend<PosixDriveTypes>;

// A drive served by a host directory (drive_settings: TARVEX_DRIVE_x, a
// mount line, the defaults), or by none (the drive is not there).
std::unique_ptr<DriveBackend> hostDirectoryDrive(int drive);

// A drive served by the CD image at `imagePath`, opened now (a drive whose
// image cannot be read is not there). Nothing is ever written to one: a
// write fails as on a write-protected medium (150).
std::unique_ptr<DriveBackend> imageDrive(int drive, const std::string& imagePath);

// The backend of `drive` (A..Z).
DriveBackend& backendOf(int drive);

// The backend of the drive that the resolved `path` is on.
DriveBackend& backendOf(const HostPath& path);

}  // namespace tarvex::posix
