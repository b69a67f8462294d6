#pragma once
// Inside the platform layer: the drives, as every host provides them. A
// host gives each drive letter a backend (host/drive_backend.h) when the
// layer starts, and answers for the drive through it.
#include <string>

namespace tarvex::host {

class Drive;  // host/drive_backend.h

// Built by each host: gives every drive letter its backend, as the host's
// drives are set.
void setUpDrives();

// Built by each host: what serves `drive` (0 is A, up to Z); nullptr
// before the drives are set up.
Drive* driveServing(int drive);

// The drive (any number) can be used now.
bool driveIsThere(int drive);

// Why it cannot, in words, with what to do about it.
std::string driveMissingReason(int drive);

}  // namespace tarvex::host
