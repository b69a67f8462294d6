#include "shared/lists_in_use.h"

#include "platform/directories.h"

namespace tarvex {

void ListsInUse::add(const std::string& fileListPath) {
    if (!fileListPath.empty()) addFullPath(expandPath(fileListPath));
}

void ListsInUse::addFullPath(const std::string& fullPath) { fullPaths_.insert(fullPath); }

bool ListsInUse::containsFullPath(const std::string& fullPath) const { return fullPaths_.count(fullPath) != 0; }

}  // namespace tarvex
