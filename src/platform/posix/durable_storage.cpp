#include "platform/durable_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/fault_points.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/preview_view.h"
#include "platform/record_file.h"

namespace tarvex {

namespace {

// A file system that keeps no separate record of a directory's entries
// refuses to sync one; its entries go to the disk with the data.
bool syncIsMeaningless(int error) { return error == EINVAL || error == ENOTSUP; }

template <typename Sync>
void syncOpenedDirectory(const std::string& directory, const char* operation, Sync sync) {
    const posix::HostPath path = posix::hostPathOf(directory, posix::Lookup::existing);
    if (path.failure != 0) {
        posix::setIoResultFromLookup(path, operation);
        return;
    }
    if (posix::previewing()) return;
    const int fd = ::open(path.hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        posix::setIoResultFromErrno(errno, operation, path.dosPath, path.hostPath);
        return;
    }
    int error = posix::faultPoint();
    if (error == 0 && sync(fd) != 0 && !syncIsMeaningless(errno)) error = errno;
    if (error != 0) posix::setIoResultFromErrno(error, operation, path.dosPath, path.hostPath);
    ::close(fd);
}

}  // namespace

void startWriteBack(const RecordFile& file) {
    if (file.state == RecordFileState::closed || posix::previewing()) return;
    // A hint: where the file system does not take it, the sync writes all.
    static_cast<void>(::sync_file_range(static_cast<int>(file.handle), 0, 0, SYNC_FILE_RANGE_WRITE));
}

void syncDirectory(const std::string& directory) {
    syncOpenedDirectory(directory, "sync the directory", [](int fd) { return ::fsync(fd); });
}

void syncDriveOf(const std::string& directory) {
    syncOpenedDirectory(directory, "sync the drive of", [](int fd) {
        const int result = ::syncfs(fd);
        if (result == 0) posix::noteFileSystemSynced(fd);
        return result;
    });
}

}  // namespace tarvex
