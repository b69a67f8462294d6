#pragma once
// Inside the POSIX layer: symbolic links whose target lies outside the
// host directory of the drive they are on. The directory search does not
// return them, so that a scan neither enters a directory nor copies a file
// from outside the drive (a FILES.BBS -> /etc/passwd, a directory link to
// /usr/share, as a CD image with Rock Ridge links can bring them).
#include <string>

namespace tarvex::posix {

// True when the entry `hostName` of `hostDirectory` (open as `directoryFd`)
// is a symbolic link that leads out of the host directory of `drive`; it
// is then named once in a run on standard error, by `dosPath`.
bool isLinkOutOfDrive(int directoryFd, const std::string& hostDirectory, const std::string& hostName, int drive,
                      const std::string& dosPath);

}  // namespace tarvex::posix
