#pragma once
// DOS's current drive and the current directory of every drive, kept by
// the layer itself on every host (a change of directory on one drive
// leaves the others' as they were). The host keeps the record in its state
// record and resolves relative DOS paths against it; currentDirectory
// (platform/directories.h) reads it the same way everywhere.
#include <array>
#include <string>
#include <vector>

#include "platform/io_result.h"

namespace tarvex {

inline constexpr int dosDriveCount = 26;  // A..Z

struct CurrentDirectories {
    int drive = 2;  // the current drive; 0 is A
    std::array<std::vector<std::string>, dosDriveCount> ofDrive;  // DOS names below each drive's root
};

namespace host {

CurrentDirectories& currentDirectories();

// Makes the drive and directory that the process starts in the current
// ones (on Windows each other drive's too, from the system); a failure stop
// when it is on no drive.
void takeStartDirectory();

// The failure of changeDirectory(path) when the drive that `path` names
// is not there: the path as it was given, and why the drive is missing.
IoFailure missingDriveFailure(const std::string& path, int drive);

}  // namespace host

}  // namespace tarvex
