#pragma once
// Inside the Windows layer: how DOS paths lead to Windows paths, how the
// names of entries read as DOS names, how Windows errors become failures,
// and the host's types (WindowsHost).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/host/host_paths.h"

namespace tarvex::win32 {

struct WindowsHost;  // below
using host::Lookup;
using HostPath = host::HostPath<WindowsHost>;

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

struct OpenedFile;    // file_handles.h
struct FileCreation;  // drive_backends.h

// The types of the Windows host, and what it gives the portable templates
// over them (host/drive_backend.h, host/host_files.h).
struct WindowsHost {
    using Text = std::wstring;         // a Windows path
    using Error = unsigned long;       // a Windows error code
    using Entry = std::monostate;      // nothing is kept of the entry found
    using Path = HostPath;
    using File = OpenedFile;
    using Creation = FileCreation;

    static constexpr auto& hostPathOf = win32::hostPathOf;
    static constexpr auto& setIoResultFromLookup = win32::setIoResultFromLookup;
    // A file on a disk is kept (file_handles.cpp).
    static void keepIfPlainFile(OpenedFile& file, const char* operation);
};

}  // namespace tarvex::win32
