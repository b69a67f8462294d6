#pragma once
// Inside the POSIX layer: how DOS paths lead to host paths and back, how
// host entry names read as DOS names, and the host's types (PosixHost).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/host_paths.h"
#include "platform/posix/cd_directory_records.h"

namespace tarvex::posix {

struct PosixHost;  // below
using host::Lookup;
using HostPath = host::HostPath<PosixHost>;

// Resolves a DOS path (absolute, drive-relative or relative to the current
// directory of its drive) by the DOS names of the host entries.
HostPath hostPathOf(const std::string& dosPath, Lookup lookup);

// The DOS name of a host entry: UTF-8 to code page 437 ("_" for what has
// no form there, for an invalid byte and for "\"), upper-cased.
std::string dosNameOf(const std::string& hostName);

// The host name of a new entry: the DOS name in UTF-8.
std::string hostNameFor(const std::string& dosName);

// The DOS form of a host path by the drive whose directory is its longest
// leading part; the case of the components is kept. Empty when no drive
// covers it.
std::string dosFormOf(const std::string& hostPath);

// The host directory of the current directory of the current drive.
std::string currentHostDirectory();

// The current directory of `drive` has just been found to lead to `hostPath`.
void rememberCurrentHostDirectory(int drive, const std::string& hostPath);

// changeDirectory("..") from a current directory entered with a check and
// known to lead where it led then: the parent is the path without its last
// component, in DOS and on the host, and asks the host nothing. False (and
// nothing changed) when the current directory is not so known.
bool enterParentOfKnownDirectory();

// changeDirectory(path) for a path that names a subdirectory of a current
// directory known as above ("NAME" or ".\NAME" in capitals): the entry is
// looked up in the listing of the known host directory, with no walk from
// a drive's root. False (and nothing changed) when the path is of another
// kind, the current directory is not so known, or the entry is not a
// listed directory that can be entered: the full change then says why.
bool enterSubdirectoryOfKnownDirectory(const std::string& path);

// Fills `failure` from errno (number, reason) for `operation` on the two paths.
void setIoResultFromErrno(int error, const char* operation, const std::string& dosPath,
                          const std::string& hostPath);

// Leaves the failure of a hostPathOf that failed pending, for `operation`.
void setIoResultFromLookup(const HostPath& path, const char* operation);

// errno as a failure number.
std::uint16_t failureNumberOf(int error);

// errno in words for the failure stop: the system's reason and, where it
// is plain, what to do about it ("Permission denied; check the ...").
std::string failureReasonOf(int error);

struct OpenedFile;    // file_descriptors.h
struct FileCreation;  // drive_backends.h

// The types of the POSIX host, and what it gives the portable templates
// over them (host/drive_backend.h, host/host_files.h).
struct PosixHost {
    using Text = std::string;                   // a host path
    using Error = int;                          // an errno (ENOENT where no entry has the name)
    using Entry = std::optional<CdEntry>;       // on a CD image drive: the entry found (hostPath is then for messages)
    using Path = HostPath;
    using File = OpenedFile;
    using Creation = FileCreation;

    static constexpr auto& hostPathOf = posix::hostPathOf;
    static constexpr auto& setIoResultFromLookup = posix::setIoResultFromLookup;
    // Also takes the opened file's kind and size (file_descriptors.cpp).
    static void keepIfPlainFile(OpenedFile& file, const char* operation);
};

}  // namespace tarvex::posix
