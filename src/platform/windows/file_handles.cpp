/*
 * Opens files as Windows handles through the preview view and moves whole buffers over handles,
 * splitting long transfers into chunks. An open that fails leaves the handle null and the failure
 * pending as the I/O result. The transfers set no I/O result: they return a byte count and a
 * Windows error, which the caller must look at.
 */
#include "platform/windows/file_handles.h"

#include <algorithm>

#include "platform/failure_numbers.h"
#include "platform/io_result.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/system_drive.h"
#include "platform/windows/windows_api.h"

namespace tarvex::win32 {

namespace {

constexpr DWORD transferChunk = 1u << 20;

void openWith(OpenedFile& file, DWORD access, DWORD disposition, const char* operation) {
    const HANDLE handle = openInView(file.path.hostPath, access, disposition, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE) {
        setIoResultFromError(::GetLastError(), operation, file.path.dosPath, file.path.hostPath);
        return;
    }
    file.handle = handle;
}

// Splits an offset into the two halves that OVERLAPPED takes: 0x100000010 gives Offset 0x10 and
// OffsetHigh 1.
OVERLAPPED at(std::int64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return position;
}

DWORD chunkOf(std::size_t rest) { return static_cast<DWORD>(std::min<std::size_t>(rest, transferChunk)); }

// Reads at `offset`, or at the file position when `offset` is negative.
Transfer readFrom(void* handle, void* buffer, std::size_t size, std::int64_t offset) {
    auto* bytes = static_cast<char*>(buffer);
    Transfer transfer;
    while (transfer.count < size) {
        DWORD got = 0;
        OVERLAPPED position = at(offset + static_cast<std::int64_t>(transfer.count));
        if (!::ReadFile(handle, bytes + transfer.count, chunkOf(size - transfer.count), &got,
                        offset < 0 ? nullptr : &position)) {
            const DWORD error = ::GetLastError();
            // The end of a file, or a pipe whose writer has gone, is no error: the caller sees it
            // as a short count with error 0.
            if (error != ERROR_HANDLE_EOF && error != ERROR_BROKEN_PIPE) transfer.error = error;
            break;
        }
        if (got == 0) break;
        transfer.count += got;
    }
    return transfer;
}

}  // namespace

void WindowsHost::keepIfPlainFile(OpenedFile& file, const char* operation) {
    // A null handle means that the open failed and its failure is pending, so it must not be
    // overwritten here.
    if (file.handle == nullptr || ::GetFileType(file.handle) == FILE_TYPE_DISK) return;
    ::CloseHandle(file.handle);
    file.handle = nullptr;
    setIoResult({accessDenied, operation, file.path.dosPath, messagePath(file), "it is not a file on a disk"});
}

void openSystemFileForReading(OpenedFile& file, const char* operation) {
    openWith(file, GENERIC_READ, OPEN_EXISTING, operation);
}

void createSystemFile(OpenedFile& file, unsigned long access, const char* operation) {
    // Windows reports the attributes of the link itself here, while CREATE_ALWAYS would follow it
    // and empty the file it leads to.
    const DWORD attributes = attributesInView(file.path.hostPath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        setIoResult({accessDenied, operation, file.path.dosPath, messagePath(file),
                     "it is a link (a reparse point), and tarvex writes no file through a link"});
        return;
    }
    openWith(file, static_cast<DWORD>(access), CREATE_ALWAYS, operation);
}

Transfer readFully(void* handle, void* buffer, std::size_t size) { return readFrom(handle, buffer, size, -1); }

Transfer readFullyAt(void* handle, void* buffer, std::size_t size, std::int64_t offset) {
    return readFrom(handle, buffer, size, offset);
}

Transfer writeFullyAt(void* handle, const void* buffer, std::size_t size, std::int64_t offset) {
    const auto* bytes = static_cast<const char*>(buffer);
    Transfer transfer;
    while (transfer.count < size) {
        DWORD put = 0;
        OVERLAPPED position = at(offset + static_cast<std::int64_t>(transfer.count));
        if (!::WriteFile(handle, bytes + transfer.count, chunkOf(size - transfer.count), &put, &position)) {
            transfer.error = ::GetLastError();
            break;
        }
        // Without this, a write that succeeds with 0 bytes would be repeated for ever.
        if (put == 0) {
            transfer.error = ERROR_DISK_FULL;
            break;
        }
        transfer.count += put;
    }
    return transfer;
}

std::string messagePath(const OpenedFile& file) { return hostPathForMessages(file.path.dosPath, file.path.hostPath); }

}  // namespace tarvex::win32
