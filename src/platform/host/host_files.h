#pragma once
// Inside the platform layer: finding and opening a file by its DOS name,
// as every host does it over its own types (`Host`, as for DriveBackend):
// the name is cut and looked up, and the drive's backend opens the file.
// Besides the types, the host gives `hostPathOf`, its lookup of a DOS path,
// `setIoResultFromLookup`, which leaves the failure of a lookup pending,
// and `keepIfPlainFile`, which closes an opened file that is no plain file
// (a FIFO, a device) and leaves 5 pending.
#include <string>

#include "platform/dos_path.h"
#include "platform/host/drive_backend.h"
#include "platform/host/host_paths.h"
#include "platform/short_string.h"

namespace tarvex::host {

// Resolves `name` (cut) without opening it; a failed lookup is left pending
// and gives a path with its failure set.
template <typename Host>
typename Host::File resolveFileName(const std::string& name, Lookup lookup, const char* operation) {
    typename Host::File file;
    file.name = cutTo(name, fileNameMaximum);
    file.path = Host::hostPathOf(file.name, lookup);
    if (file.path.failure != 0) Host::setIoResultFromLookup(file.path, operation);
    return file;
}

// Opens the existing file that `name` leads to, for reading only. Anything
// but a plain file is refused (5), so that a FIFO or a device never holds
// the run up.
template <typename Host>
typename Host::File openForReading(const std::string& name, const char* operation) {
    typename Host::File file = resolveFileName<Host>(name, Lookup::existing, operation);
    if (file.path.failure != 0) return file;
    DriveBackend<Host>::of(file.path).openForReading(file, operation);
    Host::keepIfPlainFile(file, operation);
    return file;
}

}  // namespace tarvex::host
