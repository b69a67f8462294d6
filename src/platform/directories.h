#pragma once
// The DOS view of current directories: one current drive and one current
// directory per drive. Failures go to the pending I/O result (3 path not
// found, 15 invalid drive).
#include <cstddef>
#include <string>

namespace tarvex {

// Drive letter, colon, backslash and the path of the drive's current
// directory, no trailing backslash but at a root; cut to `maximum`.
// Drive 0 is the current drive, 1 is A, 2 is B and so on.
std::string currentDirectory(int drive, std::size_t maximum);

// Changes the current directory (and with a drive letter the current
// drive): a full or relative path, "X:" alone, "..", "\".
void changeDirectory(const std::string& path);

// Like changeDirectory to `path` and back again: true when the directory
// can be entered. Leaves the current directory of every drive, and the
// current drive, as they were.
bool canEnterDirectory(const std::string& path);

// What a test of a directory found, for a caller that must tell a
// directory that is gone from one that cannot be seen.
enum class DirectoryProbe {
    enterable,
    missing,        // the host says it is not there (no such entry, or one on the way is no directory)
    refused,        // it, or a directory on the way, may not be entered or searched
    driveNotThere,  // its drive is not mapped, or the drive's host directory or medium is missing
    failed,         // the test itself failed (an I/O error, a file system that is gone)
};

// Tests `path` as canEnterDirectory does. Unless it is enterable, the
// failure is left pending for the caller to take or to check.
DirectoryProbe probeDirectory(const std::string& path);

// The full DOS form of `path`: the current drive put in front when it has
// none, the drive's current directory in front of a relative path, "." and
// ".." resolved, upper case.
std::string expandPath(const std::string& path);

struct PathParts {
    std::string directory;  // up to and including the last backslash or colon
    std::string name;       // the rest up to its first dot
    std::string extension;  // from that dot on
};
PathParts splitPath(const std::string& path);

}  // namespace tarvex
