// Windows has no mount namespaces: small file systems are never available
// there, and the tests that need one skip themselves.
#include <stdexcept>

#include "support/small_file_system.h"

namespace tarvex::testing {

bool enterOwnMountNamespace() { return false; }

bool smallFileSystemsAvailable() { return false; }

SmallFileSystem::SmallFileSystem(const std::string& hostDirectory) : directory_(hostDirectory) {
    throw std::logic_error("no small file systems on Windows");
}

SmallFileSystem::~SmallFileSystem() = default;

long SmallFileSystem::bytesInUse() const { return 0; }

void SmallFileSystem::resize(long /*bytes*/) {}

}  // namespace tarvex::testing
