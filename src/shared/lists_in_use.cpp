/*
 * Holds two independent tables: the expanded paths, matched byte for byte, and a count for each
 * series.
 */
#include "shared/lists_in_use.h"

#include "platform/directories.h"

namespace tarvex {

void ListsInUse::add(const std::string& fileListPath) {
    if (!fileListPath.empty()) addFullPath(expandPath(fileListPath));
}

void ListsInUse::addFullPath(const std::string& fullPath) { fullPaths_.insert(fullPath); }

bool ListsInUse::containsFullPath(const std::string& fullPath) const { return fullPaths_.count(fullPath) != 0; }

std::size_t ListsInUse::knownInUse(const std::string& series) const {
    const auto found = inUseOfSeries_.find(series);
    // Looked up with find, so that asking about an unknown series stores no entry.
    return found == inUseOfSeries_.end() ? 0 : found->second;
}

// Replaces the earlier count: 3 and then 5 leaves 5, not 8.
void ListsInUse::noteInUse(const std::string& series, std::size_t count) { inUseOfSeries_[series] = count; }

}  // namespace tarvex
