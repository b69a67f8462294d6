// Files of fixed-size records on a POSIX host, through one buffer per open
// file. Records written one after another gather in it and go to the file
// when it is full, before the file is read, sought in, measured, flushed or
// closed, and when the run ends; a run of records read one after another
// comes from reads of the buffer's size, while a read at another place
// reads what it asks for. Writes that fail where they are made stay so: a
// file that is no regular file, and a write past the process's file-size
// limit, go straight through.
//
// A file created over an old one is not cut at once: the records written
// from its start cover the old bytes, and the file is cut to the new end
// before anything else looks at it (a read, a write that leaves a gap, a
// measurement, a flush, the close, the end of the run). What a read of it
// gives is what a file emptied at its creation would give.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/host/record_transfer.h"
#include "platform/io_result.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/preview_view.h"
#include "platform/posix/record_file.h"
#include "platform/record_file.h"
#include "platform/run_end.h"

namespace tarvex {

namespace {

constexpr std::size_t bufferSize = 65536;

using posix::RecordBuffer;

std::vector<std::unique_ptr<RecordBuffer>>& buffers() { return posix::platform.recordBuffers; }

int fdOf(const RecordFile& file) { return static_cast<int>(file.handle); }

RecordBuffer& bufferOf(const RecordFile& file) {
    const auto fd = static_cast<std::size_t>(fdOf(file));
    std::vector<std::unique_ptr<RecordBuffer>>& open = buffers();
    if (fd >= open.size()) open.resize(fd + 1);
    if (!open[fd]) open[fd] = std::make_unique<RecordBuffer>();
    return *open[fd];
}

off_t offsetOf(const RecordFile& file, std::int64_t records) {
    return static_cast<off_t>(records * static_cast<std::int64_t>(file.recordSize));
}

off_t fileSizeLimit() {
    std::optional<std::int64_t>& known = posix::platform.fileSizeLimit;
    if (!known) {
        struct rlimit limit {};
        const bool limited = ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
        known = limited ? static_cast<std::int64_t>(limit.rlim_cur) : -1;
    }
    return static_cast<off_t>(*known);
}

void bindOpened(RecordFile& file, posix::OpenedFile opened, RecordFileState state, std::size_t recordSize,
                posix::Truncation truncation = posix::Truncation::atOpen) {
    file.name = std::move(opened.name);
    file.hostPath = std::move(opened.path.hostPath);
    file.handle = opened.fd;
    file.state = opened.fd < 0 ? RecordFileState::closed : state;
    file.recordSize = recordSize;
    file.position = 0;
    if (opened.fd < 0) return;

    RecordBuffer& buffer = bufferOf(file);
    buffer = RecordBuffer{};
    buffer.writeThrough = !opened.regular;
    if (state == RecordFileState::readWrite) buffer.sizeLimit = fileSizeLimit();
    buffer.knownSize = static_cast<off_t>(opened.size);
    if (truncation == posix::Truncation::byCaller && opened.regular) {
        buffer.oldEnd = buffer.knownSize;
        buffer.knownSize = 0;
    }
    buffer.name = file.name;
    buffer.hostPath = file.hostPath;
}

// Makes the pending writes; false when that failed (the failure is left
// pending when `report` is set). Either way the buffer is empty afterwards.
bool writeOut(int fd, RecordBuffer& buffer, bool report = true) {
    if (!buffer.pending) return true;
    const int error = posix::writeFullyAt(fd, buffer.bytes.get(), buffer.held, buffer.start);
    buffer.held = 0;
    buffer.pending = false;
    if (error == 0) return true;
    // Past where the failed writes began, a file created over an old one may
    // still hold old bytes: the cut leaves them out.
    if (buffer.oldEnd >= 0) buffer.knownSize = std::min(buffer.knownSize, buffer.start);
    if (report) posix::setIoResultFromErrno(error, "write", buffer.name, buffer.hostPath);
    return false;
}

// Makes the pending writes and cuts a file created over an old one to its
// new end; false when that failed (the failure is left pending when
// `report` is set).
bool settle(int fd, RecordBuffer& buffer, bool report = true) {
    const bool written = writeOut(fd, buffer, report);
    if (buffer.oldEnd < 0) return written;
    const off_t end = buffer.knownSize;
    // An empty file is cut even when the old one was empty too, as a file
    // emptied at its creation has its change time then.
    const bool cut = end < buffer.oldEnd || end == 0;
    buffer.oldEnd = -1;
    if (!cut) return written;
    posix::noteWritten(fd);
    int error = posix::faultPoint();
    if (error == 0 && ::ftruncate(fd, end) != 0) error = errno;
    if (error == 0) return written;
    if (written && report) posix::setIoResultFromErrno(error, "write", buffer.name, buffer.hostPath);
    return false;
}

bool holds(const RecordBuffer& buffer, off_t offset, std::size_t size) {
    return !buffer.pending && offset >= buffer.start &&
           offset + static_cast<off_t>(size) <= buffer.start + static_cast<off_t>(buffer.held);
}

// Room for `size` bytes in all; a small file gets a small buffer.
std::uint8_t* storageOf(RecordBuffer& buffer, std::size_t size) {
    if (size > buffer.capacity) {
        const std::size_t capacity = std::min(bufferSize, std::max(size, 2 * buffer.capacity));
        std::unique_ptr<std::uint8_t[]> larger(new std::uint8_t[capacity]);
        if (buffer.held > 0) std::memcpy(larger.get(), buffer.bytes.get(), buffer.held);
        buffer.bytes = std::move(larger);
        buffer.capacity = capacity;
    }
    return buffer.bytes.get();
}

// How much a read into the buffer at `offset` asks for: up to the end of
// the file as last seen when that is nearer.
std::size_t fillSize(const RecordBuffer& buffer, off_t offset) {
    if (buffer.knownSize <= offset) return bufferSize;
    return std::min(bufferSize, static_cast<std::size_t>(buffer.knownSize - offset));
}

// Up to `size` bytes at `offset`, fewer only at the end of the file; -1
// with errno on a failure.
ssize_t readAt(int fd, RecordBuffer& buffer, std::uint8_t* target, std::size_t size, off_t offset) {
    const bool inSequence = offset == buffer.nextInSequence;
    if (!holds(buffer, offset, size)) {
        buffer.held = 0;
        if (!inSequence || size >= bufferSize) {
            const ssize_t got = posix::readFullyAt(fd, target, size, offset);
            if (got > 0) buffer.nextInSequence = offset + got;
            return got;
        }
        const std::size_t wanted = fillSize(buffer, offset);
        const ssize_t got = posix::readFullyAt(fd, storageOf(buffer, wanted), wanted, offset);
        buffer.held = got > 0 ? static_cast<std::size_t>(got) : 0;
        buffer.start = offset;
        if (got < 0) return got;
    }
    const auto held = static_cast<std::size_t>(buffer.start + static_cast<off_t>(buffer.held) - offset);
    const std::size_t count = std::min(size, held);
    std::memcpy(target, buffer.bytes.get() + (offset - buffer.start), count);
    buffer.nextInSequence = offset + static_cast<off_t>(count);
    return static_cast<ssize_t>(count);
}

}  // namespace

namespace records {

RecordsRead readRecords(RecordFile& file, std::uint8_t* target, std::size_t maximum) {
    RecordBuffer& buffer = bufferOf(file);
    if (!settle(fdOf(file), buffer)) return {0, true};
    const ssize_t got = readAt(fdOf(file), buffer, target, maximum * file.recordSize, offsetOf(file, file.position));
    if (got < 0) {
        posix::setIoResultFromErrno(errno, "read", file.name, file.hostPath);
        return {0, true};
    }
    const std::size_t count = static_cast<std::size_t>(got) / file.recordSize;
    // A short read found the end: the file may have been cut since its
    // size was taken, and a size known from before must not keep the
    // reader waiting for records that are gone.
    if (count < maximum) {
        buffer.knownSize = std::min(buffer.knownSize, offsetOf(file, file.position) + static_cast<off_t>(got));
    }
    file.position += static_cast<std::int64_t>(count);
    return {count, false};
}

// A write that cannot wait: the buffer could not take it, or it would end
// past the file-size limit, where it must fail as it is made.
bool mustWriteAtOnce(const RecordBuffer& buffer, off_t offset, std::size_t size) {
    const off_t end = offset + static_cast<off_t>(size);
    return buffer.writeThrough || size >= bufferSize || (buffer.sizeLimit >= 0 && end > buffer.sizeLimit);
}

// Adds the records at `offset` to the buffer, as writes not yet made.
void hold(RecordFile& file, RecordBuffer& buffer, const std::uint8_t* source, std::size_t count, off_t offset) {
    const std::size_t size = count * file.recordSize;
    if (!buffer.pending) {
        buffer.start = offset;
        buffer.pending = true;
    }
    std::memcpy(storageOf(buffer, buffer.held + size) + buffer.held, source, size);
    buffer.held += size;
    buffer.knownSize = std::max(buffer.knownSize, offset + static_cast<off_t>(size));
    file.position += static_cast<std::int64_t>(count);
}

// The buffer of a file open for writing when the records at `offset`
// follow those it holds and fit in its room beside them, as most writes
// of a run of records do: they are only added. Else nullptr.
RecordBuffer* bufferThatTakes(const RecordFile& file, off_t offset, std::size_t size) {
    const auto fd = static_cast<std::size_t>(fdOf(file));
    if (size == 0 || file.state != RecordFileState::readWrite || fd >= buffers().size() || !buffers()[fd]) {
        return nullptr;
    }
    RecordBuffer& buffer = *buffers()[fd];
    const bool follows = buffer.pending && offset == buffer.start + static_cast<off_t>(buffer.held);
    if (!follows || buffer.held + size > buffer.capacity || mustWriteAtOnce(buffer, offset, size)) return nullptr;
    return &buffer;
}

void writeRecords(RecordFile& file, const std::uint8_t* source, std::size_t count) {
    const off_t offset = offsetOf(file, file.position);
    const std::size_t size = count * file.recordSize;
    if (RecordBuffer* buffer = bufferThatTakes(file, offset, size)) {
        hold(file, *buffer, source, count, offset);
        return;
    }
    if (!records::isOpenForWriting(file)) return;
    RecordBuffer& buffer = bufferOf(file);
    if (size == 0) return;
    if (offset > buffer.knownSize && buffer.oldEnd >= 0 && !settle(fdOf(file), buffer)) return;  // a gap reads as zeros
    const bool follows = buffer.pending && offset == buffer.start + static_cast<off_t>(buffer.held);
    if (!follows || buffer.held + size > bufferSize || mustWriteAtOnce(buffer, offset, size)) {
        if (!writeOut(fdOf(file), buffer)) return;
        buffer.held = 0;  // what was read is read again after the write
    }
    if (!mustWriteAtOnce(buffer, offset, size)) {
        hold(file, buffer, source, count, offset);
        return;
    }
    const int error = posix::writeFullyAt(fdOf(file), source, size, offset);
    if (error != 0) {
        posix::setIoResultFromErrno(error, "write", file.name, file.hostPath);
        return;
    }
    buffer.knownSize = std::max(buffer.knownSize, offset + static_cast<off_t>(size));
    file.position += static_cast<std::int64_t>(count);
}

}  // namespace records

void openRecords(RecordFile& file, const std::string& name, std::size_t recordSize) {
    bindOpened(file, host::openForReading<posix::PosixHost>(name, "open"), RecordFileState::reading, recordSize);
}

void createRecords(RecordFile& file, const std::string& name, std::size_t recordSize, OnAbnormalEnd onAbnormalEnd) {
    posix::OpenedFile created = host::resolveFileName<posix::PosixHost>(name, posix::Lookup::forCreate, "create");
    if (created.path.failure == 0) {
        posix::UndoStep step;
        if (onAbnormalEnd == OnAbnormalEnd::undo) {
            step = {posix::UndoStep::Kind::eraseCreated, created.path.hostPath, {}};
            posix::platform.undo.reserve();
        }
        posix::DriveBackend::of(created.path).create(created, {O_RDWR, posix::Truncation::byCaller}, "create");
        if (created.fd >= 0 && onAbnormalEnd == OnAbnormalEnd::undo) {
            if (step.path != created.path.hostPath) step.path = created.path.hostPath;  // resolved once more
            posix::platform.undo.record(std::move(step));
        }
    }
    bindOpened(file, std::move(created), RecordFileState::readWrite, recordSize, posix::Truncation::byCaller);
}

void seekRecord(RecordFile& file, std::int64_t recordNumber) {
    if (!records::isOpen(file, "seek in")) return;
    writeOut(fdOf(file), bufferOf(file));
    file.position = recordNumber;
}

std::int64_t fileSize(RecordFile& file) {
    if (!records::isOpen(file, "find the size of")) return 0;
    RecordBuffer& buffer = bufferOf(file);
    if (!settle(fdOf(file), buffer)) return 0;
    struct stat info {};
    if (::fstat(fdOf(file), &info) != 0) {
        posix::setIoResultFromErrno(errno, "find the size of", file.name, file.hostPath);
        return 0;
    }
    buffer.knownSize = info.st_size;
    return static_cast<std::int64_t>(info.st_size);
}

// Short of the records known to be there, the file is not asked again.
bool atEndOfRecords(RecordFile& file) {
    const auto recordSize = static_cast<std::int64_t>(file.recordSize);
    if (file.state != RecordFileState::closed && (file.position + 1) * recordSize <= bufferOf(file).knownSize) {
        return false;
    }
    return file.position >= recordCount(file);
}

void flushRecords(RecordFile& file) {
    if (records::isOpen(file, "write")) settle(fdOf(file), bufferOf(file));
}

void syncRecords(RecordFile& file) {
    if (!records::isOpen(file, "sync") || !settle(fdOf(file), bufferOf(file))) return;
    int error = posix::faultPoint();
    if (error == 0 && ::fsync(fdOf(file)) != 0) error = errno;
    if (error != 0) {
        posix::setIoResultFromErrno(error, "sync", file.name, file.hostPath);
        return;
    }
    posix::noteSynced(fdOf(file));
}

void closeRecords(RecordFile& file) {
    if (!records::isOpen(file, "close")) return;
    const auto fd = static_cast<std::size_t>(fdOf(file));
    if (fd < buffers().size() && buffers()[fd]) {
        settle(fdOf(file), *buffers()[fd]);
        buffers()[fd].reset();
    }
    if (posix::closeInView(fdOf(file)) != 0) posix::setIoResultFromErrno(errno, "close", file.name, file.hostPath);
    file.handle = -1;
    file.state = RecordFileState::closed;
}

namespace posix {

void flushRecordFiles(FlushFailures failures) {
    std::vector<std::unique_ptr<RecordBuffer>>& open = buffers();
    for (std::size_t fd = 0; fd < open.size(); ++fd) {
        if (open[fd]) settle(static_cast<int>(fd), *open[fd], failures == FlushFailures::report);
    }
}

}  // namespace posix

}  // namespace tarvex
