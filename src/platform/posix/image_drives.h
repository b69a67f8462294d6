#pragma once
// Inside the POSIX layer: the drives that are CD images, the second kind of
// drive beside host directories. setUpDrives chooses the kind; the
// lookups, the directory search, the opens for reading and the label ask
// the image through these, and nothing is ever written to one: a write
// fails as on a write-protected medium (150).
#include <string>
#include <vector>

#include "platform/directory_search.h"
#include "platform/posix/host_files.h"
#include "platform/posix/host_paths.h"

namespace tarvex::posix {

// The drive was set to a CD image (whether or not it could be opened).
bool isImageDrive(int drive);

// Opens the image of a drive set to `imagePath` (setUpDrives).
void openDriveImage(int drive, const std::string& imagePath);

// Why an image drive is not there, in words.
std::string imageMissingReason(int drive);

// Where the components lead in the image of `drive`: the entry, or the
// failure (2 or 3 when nothing has the name, 150 for a lookup to create,
// 162 with the reader's words when the image is damaged). The host path is
// the image's path with the components after it, for messages alone.
HostPath imagePathOf(int drive, const std::vector<std::string>& components, Lookup lookup);

// Opens the image file that `file.path` found, for reading alone; a failure
// is left pending.
void openImageFile(OpenedFile& file, int flags, const char* operation);

// The entries of the current directory of the current drive, an image
// drive, with their bits; false when it cannot be read (the failure left
// pending).
bool listImageDirectory(const std::string& dosDirectory, std::vector<FoundEntry>& entries);

// The image's label as DOSBox shows it.
std::string imageLabel(int drive);

}  // namespace tarvex::posix
