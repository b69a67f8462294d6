// Files of fixed-size records on a POSIX host. Every record is read and
// written at its own offset and straight through to the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_files_posix.h"
#include "platform/host_paths_posix.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/run_undo_posix.h"

namespace tarvex {

namespace {

constexpr std::uint16_t fileNotOpenForOutput = 105;

int fdOf(const RecordFile& file) { return static_cast<int>(file.handle); }

// The record size is made signed and 64 bits wide before the multiplication; record 3 of a
// 640-byte file starts at byte 1920.
off_t offsetOf(const RecordFile& file, std::int64_t records) {
    return static_cast<off_t>(records * static_cast<std::int64_t>(file.recordSize));
}

// A negative descriptor leaves the file closed whatever state was asked for, so later operations
// stop at isOpen. The name and path are kept even then, for the failure messages.
void bindOpened(RecordFile& file, posix::OpenedFile opened, RecordFileState state, std::size_t recordSize) {
    file.name = std::move(opened.name);
    file.hostPath = std::move(opened.path.hostPath);
    file.handle = opened.fd;
    file.state = opened.fd < 0 ? RecordFileState::closed : state;
    file.recordSize = recordSize;
    file.position = 0;
}

bool isOpen(const RecordFile& file, const char* operation) {
    if (file.state != RecordFileState::closed) return true;
    setIoResult({fileNotOpen, operation, file.name, file.hostPath, ""});
    return false;
}

bool isOpenForWriting(const RecordFile& file) {
    if (!isOpen(file, "write")) return false;
    if (file.state == RecordFileState::readWrite) return true;
    setIoResult({fileNotOpenForOutput, "write", file.name, file.hostPath, ""});
    return false;
}

struct RecordsRead {
    std::size_t count = 0;  // whole records
    bool failed = false;    // the failure is pending
};

// The caller has checked that the file is open and gives a buffer of maximum * recordSize bytes.
// Fewer records than asked for is no failure here.
RecordsRead readRecords(RecordFile& file, std::uint8_t* buffer, std::size_t maximum) {
    const ssize_t got =
        posix::readFullyAt(fdOf(file), buffer, maximum * file.recordSize, offsetOf(file, file.position));
    if (got < 0) {
        posix::setIoResultFromErrno(errno, "read", file.name, file.hostPath);
        return {0, true};
    }
    // Only whole records count: 1500 bytes at size 640 give 2, and the position moves by 2, so the
    // next read starts at the incomplete third record again.
    const std::size_t count = static_cast<std::size_t>(got) / file.recordSize;
    file.position += static_cast<std::int64_t>(count);
    return {count, false};
}

// The position moves only after the whole block is written; after a failure it still names the
// block's first record.
void writeRecords(RecordFile& file, const std::uint8_t* buffer, std::size_t count) {
    if (!isOpenForWriting(file)) return;
    const int error =
        posix::writeFullyAt(fdOf(file), buffer, count * file.recordSize, offsetOf(file, file.position));
    if (error != 0) {
        posix::setIoResultFromErrno(error, "write", file.name, file.hostPath);
        return;
    }
    file.position += static_cast<std::int64_t>(count);
}

}  // namespace

void openRecords(RecordFile& file, const std::string& name, std::size_t recordSize) {
    bindOpened(file, posix::openForReading(name, "open"), RecordFileState::reading, recordSize);
}

void createRecords(RecordFile& file, const std::string& name, std::size_t recordSize, OnAbnormalEnd onAbnormalEnd) {
    posix::OpenedFile created = posix::resolveFileName(name, posix::Lookup::forCreate, "create");
    if (created.path.failure == 0) {
        posix::UndoStep step;
        if (onAbnormalEnd == OnAbnormalEnd::undo) {
            // The path is copied into the step now, because bindOpened later moves it out of
            // `created`.
            step = {posix::UndoStep::Kind::eraseCreated, created.path.hostPath, {}};
            // Room is made before the file exists: once it does, recording the step needs no
            // allocation that could fail and leave the file without its undo.
            posix::reserveUndoStep();
        }
        posix::createResolved(created, O_RDWR, "create");
        // The step is recorded only when the creation succeeded; otherwise an undo would erase a
        // file that this call did not create.
        if (created.fd >= 0 && onAbnormalEnd == OnAbnormalEnd::undo) posix::recordUndoStep(std::move(step));
    }
    bindOpened(file, std::move(created), RecordFileState::readWrite, recordSize);
}

void readRecord(RecordFile& file, std::uint8_t* record) {
    if (!isOpen(file, "read")) return;
    const RecordsRead read = readRecords(file, record, 1);
    if (read.count == 1 || read.failed) return;
    setIoResult({readPastEnd, "read", file.name, file.hostPath, ""});
}

void writeRecord(RecordFile& file, const std::uint8_t* record) { writeRecords(file, record, 1); }

// Only the field changes, with no system call, since each transfer passes its own offset. A number
// past the end is accepted, and readRecord there reports readPastEnd.
void seekRecord(RecordFile& file, std::int64_t recordNumber) {
    if (isOpen(file, "seek in")) file.position = recordNumber;
}

// A failure also gives 0, so only the pending result tells it from an empty file.
std::int64_t fileSize(RecordFile& file) {
    if (!isOpen(file, "find the size of")) return 0;
    struct stat info {};
    if (::fstat(fdOf(file), &info) != 0) {
        posix::setIoResultFromErrno(errno, "find the size of", file.name, file.hostPath);
        return 0;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t recordCount(RecordFile& file) {
    return fileSize(file) / static_cast<std::int64_t>(file.recordSize);
}

// With 3 whole records, position 3 is the end. If the size cannot be found, the count is 0 and any
// position from 0 up gives true, so a loop reading until the end stops.
bool atEndOfRecords(RecordFile& file) { return file.position >= recordCount(file); }

std::size_t readBlock(RecordFile& file, std::uint8_t* buffer, std::size_t maximum) {
    if (!isOpen(file, "read")) return 0;
    return readRecords(file, buffer, maximum).count;
}

void writeBlock(RecordFile& file, const std::uint8_t* buffer, std::size_t count) {
    writeRecords(file, buffer, count);
}

void closeRecords(RecordFile& file) {
    if (!isOpen(file, "close")) return;
    if (::close(fdOf(file)) != 0) posix::setIoResultFromErrno(errno, "close", file.name, file.hostPath);
    // The file counts as closed even when close failed: a second close then reports fileNotOpen
    // and does not reach a descriptor number that may by now belong to another file.
    file.handle = -1;
    file.state = RecordFileState::closed;
}

}  // namespace tarvex
