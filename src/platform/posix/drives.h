#pragma once
// Inside the POSIX layer: the drives, each a host directory.
#include <string>

namespace tarvex::posix {

// Reads TARVEX_DRIVE_A..Z; C: and Z: default to the host root.
void setUpDrives();

// A drive is there when its host directory exists.
bool driveIsThere(int drive);

// Why a drive is not there, in words.
std::string driveMissingReason(int drive);

// Makes the drive and directory that the host working directory reads as
// current; false when no drive covers it.
bool takeStartDirectory(const std::string& hostWorkingDirectory);

}  // namespace tarvex::posix
