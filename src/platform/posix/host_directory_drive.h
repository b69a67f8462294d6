#pragma once
// Inside the POSIX layer: the operations of a drive served by a host
// directory, which its backend (host_directory_drive.cpp) is made of. Each
// is written beside the code it shares with the rest of the layer: the
// walk with the path caches, the listing with the directory search, the
// opens with the file handling.
#include <optional>
#include <string>
#include <vector>

#include "platform/directory_search.h"
#include "platform/file_names.h"
#include "platform/host/search_results.h"
#include "platform/posix/file_descriptors.h"
#include "platform/posix/host_paths.h"
#include "platform/run_undo.h"

namespace tarvex::posix {

// The drive's host directory exists (drives.cpp), and why not.
bool hostDirectoryIsThere(int drive);
std::string hostDirectoryMissingReason(int drive);

// Follows the DOS components from the drive's host directory by the DOS
// names of the host entries (host_paths.cpp).
HostPath walkFromDriveRoot(int drive, const std::vector<std::string>& components, Lookup lookup);

// Why the host directory cannot be entered; 0 when it can (directories.cpp).
int hostEnterError(const std::string& hostPath, Lookup lookup);

// The entries of the current directory of the current drive that
// `wanted` may select, from the kept listing while the directory stays as
// it is; each entry is tested once, the first time a search may select it
// (directory_search.cpp).
std::optional<std::vector<FoundEntry>> listCurrentHostDirectory(const std::string& dosDirectory,
                                                                const SearchedEntries& wanted);

// Opens the resolved host file with `flags` (file_descriptors.cpp).
void openHostFile(OpenedFile& file, Lookup lookup, int flags, const char* operation);
// Creates the resolved host file, not through a link: empty, or still
// holding an old file's content (Truncation::byCaller). Anything but a
// regular file then waits for writes as usual (file_descriptors.cpp).
void createHostFile(OpenedFile& file, int access, Truncation truncation, const char* operation);

// What the host entry is, why it may not be replaced, and the rename and
// the erase of one (file_names.cpp); errors as errno.
EntryKind hostEntryKind(const HostPath& path);
std::string hostReplaceRefusal(const HostPath& path);
int renameHostEntry(const HostPath& source, const HostPath& target, OnAbnormalEnd onAbnormalEnd);
int eraseHostFile(const HostPath& path);

// The drive's mount label, else its file system's (volume_label.cpp).
std::string hostDirectoryLabel(int drive);

}  // namespace tarvex::posix
