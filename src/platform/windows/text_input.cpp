// Text files on Windows: opened for reading only, created under their DOS
// names for writing, read through the file's buffer.
#include "platform/host/host_files.h"
#include "platform/host/text_input_buffer.h"
#include "platform/io_result.h"
#include "platform/text_file.h"
#include "platform/windows/drive_backends.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex {

namespace {

// The handle is kept as an integer in the file, with -1 for a closed one.
void* handleOf(const TextFile& file) { return reinterpret_cast<void*>(file.handle); }

// Binds a failed open too: the file is then closed but keeps its names for messages. The buffer is
// started afresh in either case, so nothing from a file bound earlier is read again.
void bindOpened(TextFile& file, win32::OpenedFile opened, TextFileState state) {
    file.name = std::move(opened.name);
    file.hostPath = win32::messagePath(opened);
    file.handle = opened.handle == nullptr ? -1 : reinterpret_cast<std::intptr_t>(opened.handle);
    file.state = opened.handle == nullptr ? TextFileState::closed : state;
    startTextBuffer(file);
}

void setIoResultFromError(const TextFile& file, unsigned long error, const char* operation) {
    setIoResult({win32::failureNumberOf(error), operation, file.name, file.hostPath, win32::systemReason(error)});
}

}  // namespace

void openText(TextFile& file, const std::string& name) {
    bindOpened(file, host::openForReading<win32::WindowsHost>(name, "open"), TextFileState::reading);
}

// Opened for writing alone, and no undo step is recorded here, unlike for record files created
// with `OnAbnormalEnd::undo`. A name that does not resolve skips the create and is bound as
// closed.
void createText(TextFile& file, const std::string& name) {
    win32::OpenedFile created = host::resolveFileName<win32::WindowsHost>(name, win32::Lookup::forCreate, "create");
    if (created.path.failure == 0) {
        win32::DriveBackend::of(created.path).create(created, {GENERIC_WRITE}, "create");
    }
    bindOpened(file, std::move(created), TextFileState::writing);
}

// Replaces the buffer's content with the next bytes of the file and returns whether there are any.
// Once the end is noted, later calls return false without reading again.
bool refillTextBuffer(TextFile& file) {
    if (file.atPhysicalEnd) return false;
    file.buffer.resize(textBufferSize);
    const win32::Transfer read = win32::readFully(handleOf(file), file.buffer.data(), file.buffer.size());
    if (read.error != 0) setIoResultFromError(file, read.error, "read");
    file.bufferPosition = 0;
    // A failed read counts as an empty one, so the error is set once and the text then ends. A
    // partly filled buffer is not the end; only a fill of 0 is.
    file.bufferFill = read.error == 0 ? read.count : 0;
    file.atPhysicalEnd = file.bufferFill == 0;
    return file.bufferFill > 0;
}

// Closes the handle only; the file's state and handle fields stay as they are.
void host::closeTextHandle(TextFile& file) {
    if (!::CloseHandle(handleOf(file))) setIoResultFromError(file, ::GetLastError(), "close");
}

}  // namespace tarvex
