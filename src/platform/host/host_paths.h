#pragma once
// Inside the platform layer: how a DOS path is looked up on a host. The
// start is the same on every host (drivePathOf: the drive and the DOS
// components below its root); the host then asks the drive's backend
// (host/drive_backend.h) where they lead, and answers with a HostPath in
// its own types.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex::host {

enum class Lookup {
    existing,   // every component must exist
    toEnter,    // the same, for a directory about to become the current one
    forCreate,  // the last component may be missing: it gets the upper-cased DOS name
};

// Where a DOS path leads, in the host's types (`Host`: `Text`, a host path;
// `Error`, the host's error code, 0 for none; `Entry`, what a kind of drive
// keeps of the entry it found).
template <typename Host>
struct HostPath {
    std::uint16_t failure = 0;       // 0, or the failure number (2, 3, 15, ...)
    std::string dosPath;             // the full DOS path (drive, backslashes, "." and ".." resolved)
    typename Host::Text hostPath;    // where it leads on the host
    std::string reason;              // with a failure: why, in words
    typename Host::Error error = 0;  // with a failure on the host: its error code
    typename Host::Entry entry{};    // what the drive found, where its kind keeps it
};

// What a DOS path names before the host is asked: its drive and the DOS
// components below the drive's root ("." and ".." resolved, the drive's
// current directory first where the path is relative), or why it names
// nothing.
struct DrivePath {
    std::uint16_t failure = 0;  // 0, or 3 (no path; above the root) or 15 (no such drive)
    std::string reason;         // with a failure: why, in words
    bool aboveRoot = false;     // the failure: ".." goes above the root of `drive`
    int drive = 0;              // 0 is A
    std::vector<std::string> components;
};

// An absolute, drive-relative or relative DOS path as a DrivePath.
DrivePath drivePathOf(const std::string& dosPath);

}  // namespace tarvex::host
