#pragma once
// Inside the Windows layer: how DOS paths lead to Windows paths, how the
// names of entries read as DOS names, and how Windows errors become
// failures.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex::win32 {

enum class Lookup {
    existing,   // every component must exist
    forCreate,  // the last component may be missing: it gets the upper-cased DOS name
};

struct HostPath {
    std::uint16_t failure = 0;  // 0, or the failure number (2, 3, 15, ...)
    std::string dosPath;        // the full DOS path (drive, backslashes, "." and ".." resolved)
    std::wstring hostPath;      // where it leads on Windows
    std::string reason;         // with a failure: why, in words
    unsigned long error = 0;    // with a failure on the host: the Windows error code
};

// Resolves a DOS path (absolute, drive-relative or relative to the current
// directory of its drive). Windows finds names without regard to case; a
// component that it does not find and that holds the stand-in for a
// character outside code page 437 is looked for by the DOS names of the
// directory's entries.
HostPath hostPathOf(const std::string& dosPath, Lookup lookup);

// The DOS name of an entry: code page 437 ("_" for what has no form
// there), upper-cased.
std::string dosNameOf(std::wstring_view hostName);

// `hostPath` with its last name as the entry on disk spells it (Windows
// finds names in any case); unchanged when there is no such entry.
std::wstring spelledAsOnDisk(const std::wstring& hostPath);

// The Windows path of the current directory of the current drive.
std::wstring currentHostDirectory();

// The Windows path for a failure message: empty when it reads as the DOS
// path, so that the message does not name the same path twice.
std::string hostPathForMessages(const std::string& dosPath, const std::wstring& hostPath);

// Leaves `error` (a Windows error code) pending for `operation` on the path.
void setIoResultFromError(unsigned long error, const char* operation, const std::string& dosPath,
                          const std::wstring& hostPath);

// Leaves the failure of a hostPathOf that failed pending, for `operation`.
void setIoResultFromLookup(const HostPath& path, const char* operation);

// A Windows error code as a failure number.
std::uint16_t failureNumberOf(unsigned long error);

// The system's text for a Windows error code, in code page 437.
std::string systemReason(unsigned long error);

}  // namespace tarvex::win32
