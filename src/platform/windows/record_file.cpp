// Files of fixed-size records on Windows. Every record is read and written
// at its own offset and straight through to the file.
#include "platform/host/record_transfer.h"
#include "platform/record_file.h"

#include "platform/host/host_files.h"
#include "platform/io_result.h"
#include "platform/run_end.h"
#include "platform/windows/drive_backends.h"
#include "platform/windows/file_handles.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex {

namespace {

void* handleOf(const RecordFile& file) { return reinterpret_cast<void*>(file.handle); }

// Byte offset at which a record number starts: record 3 of 128-byte records starts at 3 * 128 =
// 384.
std::int64_t offsetOf(const RecordFile& file, std::int64_t records) {
    return records * static_cast<std::int64_t>(file.recordSize);
}

// Takes over the outcome of an open or a create, failed or not. A null handle leaves the file
// closed with handle -1, but its names are still set for later messages.
void bindOpened(RecordFile& file, win32::OpenedFile opened, RecordFileState state, std::size_t recordSize) {
    file.name = std::move(opened.name);
    file.hostPath = win32::messagePath(opened);
    file.handle = opened.handle == nullptr ? -1 : reinterpret_cast<std::intptr_t>(opened.handle);
    file.state = opened.handle == nullptr ? RecordFileState::closed : state;
    file.recordSize = recordSize;
    file.position = 0;
}

void setIoResultFromError(const RecordFile& file, unsigned long error, const char* operation) {
    setIoResult({win32::failureNumberOf(error), operation, file.name, file.hostPath, win32::systemReason(error)});
}

// The program closes `handle` itself: the undo of its create must not
// close it again.
void forgetOpenHandle(void* handle) noexcept {
    for (win32::UndoStep& step : win32::platform.undo.steps()) {
        if (step.openHandle == handle) step.openHandle = nullptr;
    }
}

}  // namespace

namespace records {

// Reads at most `maximum` records from the current position; `buffer` must have room for `maximum
// * recordSize` bytes. The file's end shows as a smaller count, not as an error.
RecordsRead readRecords(RecordFile& file, std::uint8_t* buffer, std::size_t maximum) {
    const win32::Transfer read =
        win32::readFullyAt(handleOf(file), buffer, maximum * file.recordSize, offsetOf(file, file.position));
    // A failed read reports no records and leaves the position where it was, even if some bytes
    // had arrived.
    if (read.error != 0) {
        setIoResultFromError(file, read.error, "read");
        return {0, true};
    }
    // Only whole records count: 300 bytes of 128-byte records give 2, the last 44 bytes are
    // ignored, and the position moves on by 2.
    const std::size_t count = read.count / file.recordSize;
    file.position += static_cast<std::int64_t>(count);
    return {count, false};
}

void writeRecords(RecordFile& file, const std::uint8_t* buffer, std::size_t count) {
    if (!records::isOpenForWriting(file)) return;
    const win32::Transfer written =
        win32::writeFullyAt(handleOf(file), buffer, count * file.recordSize, offsetOf(file, file.position));
    // The position moves only after a complete write, so after a failure it still names the first
    // record of this call.
    if (written.error != 0) {
        setIoResultFromError(file, written.error, "write");
        return;
    }
    file.position += static_cast<std::int64_t>(count);
}

}  // namespace records

void openRecords(RecordFile& file, const std::string& name, std::size_t recordSize) {
    bindOpened(file, host::openForReading<win32::WindowsHost>(name, "open"), RecordFileState::reading, recordSize);
}

void createRecords(RecordFile& file, const std::string& name, std::size_t recordSize, OnAbnormalEnd onAbnormalEnd) {
    win32::OpenedFile created = host::resolveFileName<win32::WindowsHost>(name, win32::Lookup::forCreate, "create");
    if (created.path.failure == 0) {
        // Room for the undo step is made before the file exists, so a shortage of memory stops the
        // run here and not between the create and its record.
        if (onAbnormalEnd == OnAbnormalEnd::undo) win32::platform.undo.reserve();
        win32::DriveBackend::of(created.path).create(created, {GENERIC_READ | GENERIC_WRITE}, "create");
        if (created.handle != nullptr && onAbnormalEnd == OnAbnormalEnd::undo) {
            // The step keeps the open handle, because the undo closes the file before it erases
            // it.
            win32::platform.undo.record(
                {win32::UndoStep::Kind::eraseCreated, created.path.hostPath, {}, created.handle});
        }
    }
    // Also reached when the name did not resolve or the create failed; the null handle then makes
    // the file closed.
    bindOpened(file, std::move(created), RecordFileState::readWrite, recordSize);
}

// Only the number is stored. The next read or write turns it into an offset, so no system call is
// made here.
void seekRecord(RecordFile& file, std::int64_t recordNumber) {
    if (records::isOpen(file, "seek in")) file.position = recordNumber;
}

// The size is in bytes, not records. A result of 0 can also mean a closed file or a failed query.
std::int64_t fileSize(RecordFile& file) {
    if (!records::isOpen(file, "find the size of")) return 0;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handleOf(file), &size)) {
        setIoResultFromError(file, ::GetLastError(), "find the size of");
        return 0;
    }
    return static_cast<std::int64_t>(size.QuadPart);
}

// Positions count from 0, so with 10 records the end is reached at position 10, and a seek beyond
// that is at the end too.
bool atEndOfRecords(RecordFile& file) { return file.position >= recordCount(file); }

// Records go straight to the file: nothing is held back.
void flushRecords(RecordFile& file) { records::isOpen(file, "write"); }

void syncRecords(RecordFile& file) {
    if (records::isOpen(file, "sync") && !::FlushFileBuffers(handleOf(file))) {
        setIoResultFromError(file, ::GetLastError(), "sync");
    }
}

// The undo must forget the handle before it is closed: Windows may give the same value to another
// object, which the undo would then close. The file counts as closed even when `CloseHandle`
// reports an error, so the handle is not used again.
void closeRecords(RecordFile& file) {
    if (!records::isOpen(file, "close")) return;
    forgetOpenHandle(handleOf(file));
    if (!::CloseHandle(handleOf(file))) setIoResultFromError(file, ::GetLastError(), "close");
    file.handle = -1;
    file.state = RecordFileState::closed;
}

}  // namespace tarvex
