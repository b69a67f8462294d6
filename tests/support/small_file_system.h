#pragma once
// A small file system for full-disk tests: a tmpfs mounted over a directory
// of the scratch tree, in a mount namespace of the calling thread alone, so
// that neither the rest of the test program nor the host sees it. Mounting
// needs the right to (root); without it the tests that need one skip.
#include <string>

namespace tarvex::testing {

// Gives the calling thread a mount namespace of its own, in which mounts
// stay private. False when the system does not allow it.
bool enterOwnMountNamespace();

// True when a thread can enter its own mount namespace and mount a tmpfs.
bool smallFileSystemsAvailable();

// Mounted over `hostDirectory` (which is then empty) for as long as it
// lives, on a thread that has entered its own mount namespace.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& hostDirectory);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    static constexpr long pageSize = 4096;  // the unit tmpfs allocates in

    // The bytes of file data it holds (whole pages).
    long bytesInUse() const;
    // Limits it to `bytes` (rounded up to whole pages; at least what is in use).
    void resize(long bytes);

private:
    std::string directory_;
};

}  // namespace tarvex::testing
