#pragma once
// Inside the Windows layer: the current directories the process starts
// with, one for each drive of the system, and the reading of a Windows path
// as a drive and components that finds them (and the program's directory).
#include <optional>
#include <string>
#include <vector>

namespace tarvex::win32 {

struct DriveAndComponents {
    int drive = 0;                        // 0 is A
    std::vector<std::string> components;  // the names below the root, in code page 437, case kept
};

// A Windows path on a drive letter as drive and components; nothing for a
// path on no drive (a network path without a letter).
std::optional<DriveAndComponents> onDrive(const std::wstring& hostPath);

// Takes the current directories the process starts with: the current drive
// and its directory from the system, each other drive's from the "=X:"
// variable that the command interpreter keeps, else its root. False when
// the current directory is on no drive.
bool takeStartDirectories();

}  // namespace tarvex::win32
