#pragma once
// Inside the Windows layer: opening files by their DOS names, and reading
// and writing them whole, for the text and the record files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/windows/host_paths.h"

namespace tarvex::win32 {

struct OpenedFile {
    void* handle = nullptr;  // nullptr: not opened, the failure is pending
    std::string name;        // the DOS name, cut
    HostPath path;           // where the name leads
};

// Resolves `name` (cut) without opening it; a failed lookup is left pending
// and gives a path with its failure set.
OpenedFile resolveFileName(const std::string& name, Lookup lookup, const char* operation);

// Opens the existing file that `name` leads to, for reading only. Anything
// but a file on a disk is refused (5), so that a device never holds the
// run up.
OpenedFile openForReading(const std::string& name, const char* operation);

// Creates the resolved file empty: it replaces the entry found by its DOS
// name, or is made under the upper-cased name. `access` is GENERIC_WRITE,
// with GENERIC_READ where the file is read as well.
void createResolved(OpenedFile& file, unsigned long access, const char* operation);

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
