#pragma once
// Inside the POSIX layer: a file opened by its DOS name as a descriptor
// (host/host_files.h opens it), and reading and writing descriptors whole,
// for the text and the record files.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/posix/host_paths.h"

namespace tarvex::posix {

struct OpenedFile {
    int fd = -1;        // -1: not opened, the failure is pending
    std::string name;   // the DOS name, cut
    HostPath path;      // where the name leads
    bool regular = false;    // opened: a regular file (else a device, a FIFO, ...)
    std::int64_t size = 0;   // opened: its size then
};

// When a file created over an old one loses the old content.
enum class Truncation {
    atOpen,    // at once
    byCaller,  // the caller writes the new content over the old and cuts
               // the file to it (`size` tells how long the old one is):
               // an old file of the same length then frees no blocks,
               // which costs some file systems more than the writes
};

// Why a file is not written at `hostPath`, a symbolic link: it names the
// link's target.
std::string refusedLinkReason(const std::string& hostPath);

// Reads `size` bytes, at the file position or at `offset`, fewer only at
// the end of the file; -1 with errno on a failure.
ssize_t readFully(int fd, void* buffer, std::size_t size);
ssize_t readFullyAt(int fd, void* buffer, std::size_t size, off_t offset);

// Writes all `size` bytes at `offset`. Returns 0, or the errno of the
// failure; a write that stops short without one is ENOSPC.
int writeFullyAt(int fd, const void* buffer, std::size_t size, off_t offset);

}  // namespace tarvex::posix
