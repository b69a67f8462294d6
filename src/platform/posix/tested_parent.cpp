#include "platform/posix/tested_parent.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>

#include "platform/posix/directory_cache.h"
#include "platform/posix/platform_state.h"

namespace tarvex::posix {

namespace {

// The descriptor of `parentPath`, opened at the first test of one of its
// entries and again once the listings have changed; -1 when it cannot be
// opened.
int parentDescriptor(std::string_view parentPath) {
    TestedParent& parent = platform.testedParent;
    if (parent.generation == listingsGeneration() && parent.hostPath == parentPath) return parent.fd;
    closeTestedParent();
    parent.hostPath.assign(parentPath);
    parent.fd = ::open(parent.hostPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    parent.generation = listingsGeneration();
    return parent.fd;
}

}  // namespace

int directorySearchError(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    // A path too long for the system fails as a whole, which a test from
    // the parent would not.
    const bool belowParent = slash != std::string::npos && slash != 0 && hostPath.size() + 2 < PATH_MAX;
    const int parent = belowParent ? parentDescriptor(std::string_view(hostPath).substr(0, slash)) : -1;
    if (parent >= 0) {
        const std::string itself = hostPath.substr(slash + 1) + "/.";
        return ::faccessat(parent, itself.c_str(), X_OK, 0) == 0 ? 0 : errno;
    }
    const std::string itself = hostPath == "/" ? "/." : hostPath + "/.";
    return ::access(itself.c_str(), X_OK) == 0 ? 0 : errno;
}

void closeTestedParent() {
    TestedParent& parent = platform.testedParent;
    if (parent.fd >= 0) ::close(parent.fd);
    parent = TestedParent{};
}

}  // namespace tarvex::posix
