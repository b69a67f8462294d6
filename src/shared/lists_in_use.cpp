#include "shared/lists_in_use.h"

#include "platform/directories.h"

namespace tarvex {

void ListsInUse::add(const std::string& fileListPath) {
    if (!fileListPath.empty()) fullPaths_.insert(expandPath(fileListPath));
}

bool ListsInUse::contains(const std::string& path) const { return fullPaths_.count(expandPath(path)) != 0; }

}  // namespace tarvex
