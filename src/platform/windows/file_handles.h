#pragma once
// Inside the Windows layer: a file opened by its DOS name as a handle
// (host/host_files.h opens it), and reading and writing handles whole, for
// the text and the record files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/windows/windows_paths.h"

namespace tarvex::win32 {

struct OpenedFile {
    void* handle = nullptr;  // nullptr: not opened, the failure is pending
    std::string name;        // the DOS name, cut
    HostPath path;           // where the name leads
};

struct Transfer {
    std::size_t count = 0;    // bytes moved
    unsigned long error = 0;  // the Windows error that stopped it, or 0
};

// Reads `size` bytes at the file position, fewer only at the end of the file.
Transfer readFully(void* handle, void* buffer, std::size_t size);
// The same at `offset`.
Transfer readFullyAt(void* handle, void* buffer, std::size_t size, std::int64_t offset);
// Writes all `size` bytes at `offset`; a write that stops short without an
// error is a full disk.
Transfer writeFullyAt(void* handle, const void* buffer, std::size_t size, std::int64_t offset);

// The text of a Windows path for the messages that name it.
std::string messagePath(const OpenedFile& file);

}  // namespace tarvex::win32
