#pragma once
// Inside the Windows layer: the volume label of a drive.
#include <string>

namespace tarvex::win32 {

// The label that the system gives for the drive's root, in code page 437
// and upper case, cut to 11 characters; empty when there is none. Drives
// and labels on Windows are the system's own: the variables that name them
// on other systems (TARVEX_DRIVE_x, TARVEX_LABEL_x) mean nothing here.
std::string volumeLabelOf(char driveLetter);

}  // namespace tarvex::win32
