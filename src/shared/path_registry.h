#pragma once
// The run's memory of the download directories that already have an area.
// Keys are compared byte for byte and stored whole.
#include <string>
#include <unordered_set>

namespace tarvex {

class PathRegistry {
public:
    void clear();
    // True when the key was present; otherwise adds it and returns false.
    bool findOrAdd(const std::string& key);
    bool contains(const std::string& key) const;

private:
    std::unordered_set<std::string> keys_;
};

}  // namespace tarvex
