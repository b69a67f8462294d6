/*
 * Opens resolved host files as descriptors, and reads and writes descriptors until the whole
 * request is done. An open that fails in a way a stale listing could explain is tried once more on
 * a freshly resolved path; a failure that remains becomes the pending I/O result, with the
 * descriptor left at -1. What was opened is then examined: keepIfPlainFile gives up anything but a
 * regular file, while createHostFile keeps a device or FIFO and makes it blocking again.
 */
#include "platform/posix/file_descriptors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/failure_numbers.h"
#include "platform/io_result.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/host_directory_drive.h"
#include "platform/posix/preview_view.h"

namespace tarvex::posix {

namespace {

// Opened without blocking on a FIFO (the flag does nothing to a regular
// file). Returns 0 or the errno of the failure.
int openWithoutWaiting(OpenedFile& file, int flags) {
    // Without O_NONBLOCK, opening a FIFO to read would hang until a writer came. O_CLOEXEC keeps
    // the descriptor out of programs started by exec.
    file.fd = openInView(file.path.hostPath, flags | O_NONBLOCK | O_CLOEXEC);
    return file.fd < 0 ? errno : 0;
}

bool isSymbolicLink(const std::string& hostPath) {
    struct stat info {};
    return lstatInView(hostPath, info) == 0 && S_ISLNK(info.st_mode);
}

void takeKind(OpenedFile& file) {
    struct stat info {};
    // A failing fstat counts as not regular, with size 0, so the size can be relied on only when
    // `regular` is set.
    file.regular = ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode);
    file.size = file.regular ? static_cast<std::int64_t>(info.st_size) : 0;
}

}  // namespace

// A path that a kept listing has led astray (the host changed the
// directory since) is resolved once more from the directories themselves.
void openHostFile(OpenedFile& file, Lookup lookup, int flags, const char* operation) {
    int error = openWithoutWaiting(file, flags);
    if (error != 0 && mayComeFromStaleListing(error)) {
        // The listings go first, or the lookup could find the same outdated entry again. If the
        // new lookup fails, its own reason is reported and the descriptor stays at -1 from the
        // first try.
        forgetListings();
        file.path = hostPathOf(file.name, lookup);
        if (file.path.failure != 0) {
            setIoResultFromLookup(file.path, operation);
            return;
        }
        error = openWithoutWaiting(file, flags);
    }
    if (error != 0) setIoResultFromErrno(error, operation, file.path.dosPath, file.path.hostPath);
}

std::string refusedLinkReason(const std::string& hostPath) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(hostPath.c_str(), target.data(), target.size());
    // readlink adds no terminator and returns the length, so the buffer is cut to that; on a
    // failure the target reads as empty.
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return "it is a symbolic link (to " + target + "), and tarvex writes no file through a link";
}

void PosixHost::keepIfPlainFile(OpenedFile& file, const char* operation) {
    // The failed open has already left its reason pending, and it must not be replaced by the one
    // below.
    if (file.fd < 0) return;
    takeKind(file);
    if (file.regular) return;
    ::close(file.fd);
    file.fd = -1;
    setIoResult({accessDenied, operation, file.path.dosPath, file.path.hostPath, "it is not a regular file"});
}

void createHostFile(OpenedFile& file, int access, Truncation truncation, const char* operation) {
    // O_NOFOLLOW: a link under the name, whatever its case, dangling or
    // not, fails the open instead of leading the write to its target.
    const int flags = access | O_CREAT | O_NOFOLLOW | (truncation == Truncation::atOpen ? O_TRUNC : 0);
    // Asked before the open, because O_CREAT and O_TRUNC already change the disk; an injected
    // failure leaves an old file whole.
    if (const int injected = faultPoint()) {
        setIoResultFromErrno(injected, operation, file.path.dosPath, file.path.hostPath);
        return;
    }
    openHostFile(file, Lookup::forCreate, flags, operation);
    if (file.fd < 0 && isSymbolicLink(file.path.hostPath)) {
        // The general failure from the open is taken away, so that the reason naming the link's
        // target stands in its place.
        takeIoResult();
        setIoResult({accessDenied, operation, file.path.dosPath, file.path.hostPath,
                     refusedLinkReason(file.path.hostPath)});
    }
    if (file.fd < 0) return;
    noteEntryAdded(file.path.hostPath);
    takeKind(file);
    if (file.regular) return;
    // F_SETFL replaces the status flags together, so they are read first and only O_NONBLOCK is
    // cleared. With it left on, a write to a full FIFO would fail with EAGAIN instead of waiting.
    const int status = ::fcntl(file.fd, F_GETFL);
    if (status >= 0) ::fcntl(file.fd, F_SETFL, status & ~O_NONBLOCK);
}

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
        // pread leaves the file position alone. If 100 of 128 bytes at offset 512 arrive first,
        // the next call asks for 28 at 612.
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
    if (const int injected = faultPoint()) return injected;
    // Noted before the first byte goes out, so a write that fails halfway still leaves the file
    // listed as unsynced.
    noteWritten(fd);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        // A call that takes nothing makes no progress, and repeating it could loop for ever.
        if (put == 0) return ENOSPC;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace tarvex::posix
