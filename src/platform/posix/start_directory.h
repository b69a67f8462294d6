#pragma once
// Inside the POSIX layer: the drive that the host working directory is on
// (the drives themselves: host/drives.h).
#include <string>

namespace tarvex::posix {

// Makes the drive and directory that the host working directory reads as
// current; false when no drive covers it.
bool takeStartDirectory(const std::string& hostWorkingDirectory);

}  // namespace tarvex::posix
