// Text files on a POSIX host: opened read-only for reading, created under
// their DOS names for writing, read through the file's buffer.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host/host_files.h"
#include "platform/host/text_input_buffer.h"
#include "platform/io_result.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/preview_view.h"
#include "platform/text_file.h"

namespace tarvex {

namespace {

void bindOpened(TextFile& file, posix::OpenedFile opened, TextFileState state) {
    file.name = std::move(opened.name);
    file.hostPath = std::move(opened.path.hostPath);
    file.handle = opened.fd;
    file.state = opened.fd < 0 ? TextFileState::closed : state;
    startTextBuffer(file);
}

}  // namespace

void openText(TextFile& file, const std::string& name) {
    posix::OpenedFile opened = host::openForReading<posix::PosixHost>(name, "open");
    // A file smaller than the buffer is read into one of its own size (and
    // one byte more, so that its end shows at the first reading).
    const std::size_t firstBuffer = std::min(textBufferSize, static_cast<std::size_t>(opened.size) + 1);
    bindOpened(file, std::move(opened), TextFileState::reading);
    if (file.state == TextFileState::reading) file.buffer.resize(firstBuffer);
}

void createText(TextFile& file, const std::string& name) {
    posix::OpenedFile created = host::resolveFileName<posix::PosixHost>(name, posix::Lookup::forCreate, "create");
    if (created.path.failure == 0) {
        posix::DriveBackend::of(created.path).create(created, {O_WRONLY, posix::Truncation::atOpen}, "create");
    }
    bindOpened(file, std::move(created), TextFileState::writing);
}

bool refillTextBuffer(TextFile& file) {
    if (file.atPhysicalEnd) return false;
    if (file.buffer.empty()) file.buffer.resize(textBufferSize);
    const ssize_t got = posix::readFully(static_cast<int>(file.handle), file.buffer.data(), file.buffer.size());
    if (got < 0) posix::setIoResultFromErrno(errno, "read", file.name, file.hostPath);
    file.bufferPosition = 0;
    file.bufferFill = got > 0 ? static_cast<std::size_t>(got) : 0;
    file.atPhysicalEnd = got < static_cast<ssize_t>(file.buffer.size());  // readFully stops short only at the end
    return got > 0;
}

void host::closeTextHandle(TextFile& file) {
    if (posix::closeInView(static_cast<int>(file.handle)) != 0) {
        posix::setIoResultFromErrno(errno, "close", file.name, file.hostPath);
    }
}

}  // namespace tarvex
