/*
 * Mounts a tmpfs over a scratch directory so that a test can fill a disk of known size. A thread
 * calls enterOwnMountNamespace first and then constructs a SmallFileSystem, which starts with 64
 * MiB. Construction and resize go through one mount call that differs in size and flags and throws
 * with the system's error text.
 */
#include "support/small_file_system.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace tarvex::testing {

namespace {

constexpr long roomToBuild = 64L * 1024 * 1024;

void mountTmpfs(const std::string& directory, long bytes, unsigned long flags) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", directory.c_str(), "tmpfs", flags, options.c_str()) != 0) {
        throw std::runtime_error("cannot mount a tmpfs on " + directory + ": " + std::strerror(errno));
    }
}

}  // namespace

bool enterOwnMountNamespace() {
    // Only this thread's view of the mounts changes (CLONE_NEWNS brings
    // CLONE_FS, which a thread may unshare alone).
    if (::unshare(CLONE_NEWNS) != 0) return false;
    // A new namespace inherits the propagation of the old one; where the root is shared, mounts
    // would still spread until the whole tree is private.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool smallFileSystemsAvailable() {
    bool available = false;
    // A thread of its own, because unshare would change the caller's namespace for good.
    std::thread probe([&available] {
        char pattern[] = "/tmp/tarvex-tmpfs-probe-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return;
        if (enterOwnMountNamespace()) {
            try {
                // Unmounted at the end of this block, before rmdir, which fails on a mount point.
                SmallFileSystem disk(pattern);
                available = true;
            } catch (const std::exception&) {
            }
        }
        ::rmdir(pattern);
    });
    probe.join();
    return available;
}

SmallFileSystem::SmallFileSystem(const std::string& hostDirectory) : directory_(hostDirectory) {
    mountTmpfs(directory_, roomToBuild, 0);
}

SmallFileSystem::~SmallFileSystem() { ::umount2(directory_.c_str(), MNT_DETACH); }

long SmallFileSystem::bytesInUse() const {
    struct statvfs info {};
    if (::statvfs(directory_.c_str(), &info) != 0) throw std::runtime_error("statvfs failed on " + directory_);
    return static_cast<long>((info.f_blocks - info.f_bfree) * info.f_frsize);
}

// A remount changes the limit and keeps the files.
void SmallFileSystem::resize(long bytes) { mountTmpfs(directory_, bytes, MS_REMOUNT); }

}  // namespace tarvex::testing
