#pragma once
// The file lists that the areas of the database name (their fileListPath),
// those kept by the rebuild pass and those made in this run, so that a
// list copied or generated for a new area never replaces another area's.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tarvex {

class ListsInUse {
public:
    // `fileListPath` of an area written to the database; empty (the
    // download directory's FILES.BBS) names none here. A relative name is
    // taken against the current directories as they are now.
    void add(const std::string& fileListPath);
    // The same for a path as expandPath gives it, the form in which the
    // lists are kept.
    void addFullPath(const std::string& fullPath);
    // True when an area names the file at `fullPath` (as expandPath gives it).
    bool containsFullPath(const std::string& fullPath) const;

    // Of a series of names that a list maker tries one after the other
    // (`series` says which), how many from the first on were found in use:
    // a list once in use stays so for the run, so they need no new try.
    std::size_t knownInUse(const std::string& series) const;
    void noteInUse(const std::string& series, std::size_t count);

private:
    std::unordered_set<std::string> fullPaths_;
    std::unordered_map<std::string, std::size_t> inUseOfSeries_;
};

}  // namespace tarvex
