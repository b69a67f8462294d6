#pragma once
// Inside the POSIX layer: the volume label of a drive.
#include <string>

namespace tarvex::posix {

// TARVEX_LABEL_<letter> when it is set (cut to 11 characters, upper-cased;
// set empty, the drive has none), else the label of the file system that
// holds the drive's directory; empty when there is none.
std::string volumeLabelOf(char driveLetter);

}  // namespace tarvex::posix
