/*
 * Opens files named by DOS paths and moves whole blocks of bytes through their descriptors.
 * Opening for reading resolves the name and then opens it, and a failure of either step becomes
 * the pending I/O result. To create a file, the caller resolves the name first and must pass on
 * only a file whose path has no failure. The transfer functions work on a bare descriptor, set no
 * pending result and hand errors back to their caller.
 */
#include "platform/host_files_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/io_result.h"
#include "platform/short_string.h"

namespace tarvex::posix {

namespace {

constexpr std::uint16_t accessDenied = 5;

// Opened without blocking on a FIFO; the file is then used as usual.
void openWithoutWaiting(OpenedFile& file, int flags, const char* operation) {
    file.fd = ::open(file.path.hostPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (file.fd < 0) {
        setIoResultFromErrno(errno, operation, file.path.dosPath, file.path.hostPath);
        return;
    }
    // Left on, the flag could make a later read or write of a FIFO fail with EAGAIN instead of
    // waiting.
    const int status = ::fcntl(file.fd, F_GETFL);
    if (status >= 0) ::fcntl(file.fd, F_SETFL, status & ~O_NONBLOCK);
}

}  // namespace

OpenedFile resolveFileName(const std::string& name, Lookup lookup, const char* operation) {
    OpenedFile file;
    file.name = cutTo(name, fileNameMaximum);
    file.path = hostPathOf(file.name, lookup);
    if (file.path.failure != 0) setIoResultFromLookup(file.path, operation);
    return file;
}

OpenedFile openForReading(const std::string& name, const char* operation) {
    OpenedFile file = resolveFileName(name, Lookup::existing, operation);
    if (file.path.failure != 0) return file;
    openWithoutWaiting(file, O_RDONLY, operation);
    if (file.fd < 0) return file;
    struct stat info {};
    // A directory opens for reading without an error, so the kind is tested here, on the
    // descriptor of the very file that was opened.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file.fd);
        file.fd = -1;
        setIoResult({accessDenied, operation, file.path.dosPath, file.path.hostPath, "it is not a regular file"});
    }
    return file;
}

void createResolved(OpenedFile& file, int access, const char* operation) {
    openWithoutWaiting(file, access | O_CREAT | O_TRUNC, operation);
}

// Repeats short reads until the block is full or the file ends: with 60 bytes left and a size of
// 100 the result is 60. An error gives -1 even when some bytes have already arrived.
ssize_t readFully(int fd, void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

ssize_t readFullyAt(int fd, void* buffer, std::size_t size, off_t offset) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        // pread leaves the descriptor's position alone, so each round adds the bytes already done
        // to the offset.
        const ssize_t got = ::pread(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

int writeFullyAt(int fd, const void* buffer, std::size_t size, off_t offset) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        // A write that takes nothing counts as a full disk, since repeating it could loop forever.
        if (put == 0) return ENOSPC;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace tarvex::posix
