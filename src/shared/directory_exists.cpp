#include "shared/directory_exists.h"

#include "platform/directories.h"

namespace tarvex {

bool directoryExists(const std::string& path) {
    std::string probe = path;
    if (!probe.empty() && probe.back() == '\\') probe.pop_back();
    return canEnterDirectory(probe);
}

}  // namespace tarvex
