#pragma once
// Inside the platform layer: the drives, as every host provides them. A
// host gives each drive letter a backend (host/drive_backend.h) when the
// layer starts, and answers for the drive through it.
#include <string>

namespace tarvex::host {

// Gives every drive letter its backend, as the host's drives are set.
void setUpDrives();

// The drive (0 is A) can be used now.
bool driveIsThere(int drive);

// Why it cannot, in words, with what to do about it.
std::string driveMissingReason(int drive);

}  // namespace tarvex::host
