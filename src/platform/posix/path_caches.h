#pragma once
// Inside the POSIX layer: what the walks from DOS paths to host paths keep
// for the run (in the layer's state record, posix/platform_state.h). Each
// holds only while the listings say what they said when it was filled
// (listingsGeneration).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos_path.h"
#include "platform/posix/directory_cache.h"

namespace tarvex::posix {

// A directory that a walk has passed through.
struct PassedDirectory {
    std::string dosPath;
    std::string hostPath;
};

// The directories that walks have passed through, by drive and components
// as written: a walk takes as much of its path from here as it can.
class PassedDirectories {
public:
    const PassedDirectory* find(std::string_view key) {
        if (generation_ != listingsGeneration()) forget();
        const auto found = directories_.find(key);
        return found == directories_.end() ? nullptr : &found->second;
    }

    void remember(const std::string& key, const PassedDirectory& reached) {
        if (generation_ != listingsGeneration() || directories_.size() >= mostKept) forget();
        directories_.emplace(key, reached);
    }

private:
    // Looked up by parts of a longer key without copying them.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    static constexpr std::size_t mostKept = 4096;

    void forget() {
        directories_.clear();
        generation_ = listingsGeneration();
    }

    std::uint64_t generation_ = 0;
    std::unordered_map<std::string, PassedDirectory, KeyHash, std::equal_to<>> directories_;
};

// Where the current directory of a drive leads, as a walk to it found it:
// the searches of one directory ask for it one after another.
struct CurrentHostDirectory {
    int drive = noDrive;
    std::vector<std::string> components;
    std::uint64_t generation = 0;
    std::string hostPath;
};

// The directory that the last walk reached before the last of its
// components, and the text of the path up to there where that names it
// (absolute, as "C:\M\"): a path that adds one name to the same text, as
// the download directories of a database do one after the other, is
// looked up there without a walk.
struct ResolvedParent {
    std::string pathText;  // empty: no path text is known to lead there
    std::string dosPath;
    std::string hostPath;  // empty: the last walk reached no last component
    std::uint64_t generation = 0;
};

// The directories that the path checked last for aliases leads through
// (alias_notices.cpp), by drive and components as written, and where each
// leads: the paths of a scan begin mostly with the same directories, whose
// notices have been given already.
struct AliasCheckedPath {
    int drive = noDrive;
    std::vector<std::string> components;
    std::vector<std::string> hostPaths;  // where each of the components leads
    // The last of the components named nothing the listing holds, so no
    // path below it leads anywhere (it has no host path).
    bool endsMissing = false;
    std::uint64_t generation = 0;
};

}  // namespace tarvex::posix
