// The lock of the system directory on a POSIX host: flock on the directory
// opened read-only. The lock belongs to the open directory, so it lasts
// until the process ends and goes with it, however the run ends.
#include "platform/system_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"

namespace tarvex {

namespace {

int lockWithoutWaiting(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

}  // namespace

bool lockSystemDirectory(const std::string& dosPath) {
    if (posix::platform.lockedDirectory >= 0) ::close(posix::platform.lockedDirectory);  // one lock per process
    posix::platform.lockedDirectory = -1;
    const posix::HostPath directory = posix::hostPathOf(dosPath, posix::Lookup::existing);
    if (directory.failure != 0) {
        posix::setIoResultFromLookup(directory, "lock");
        return true;
    }
    const int fd = ::open(directory.hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        posix::setIoResultFromErrno(errno, "lock", directory.dosPath, directory.hostPath);
        return true;
    }
    const int error = lockWithoutWaiting(fd);
    if (error == 0) {
        posix::platform.lockedDirectory = fd;
        return true;
    }
    ::close(fd);
    // Any other refusal than a lock held elsewhere means that the file
    // system keeps no such locks.
    return error != EWOULDBLOCK;
}

}  // namespace tarvex
