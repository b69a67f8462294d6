#pragma once
// Inside the POSIX layer: whether a host directory may be searched, asked
// from its parent directory, which stays open for the tests of its other
// entries while the listings say what they said when it was opened. The
// download directories of a database mostly share their parent, whose
// path the system then walks once instead of once per directory.
#include <cstdint>
#include <string>

namespace tarvex::posix {

// The parent directory of the last directory tested, in the layer's state
// record (platform_state.h).
struct TestedParent {
    std::string hostPath;  // empty: none yet
    int fd = -1;           // opened for lookups only; -1 when it could not be opened
    std::uint64_t generation = 0;  // of the listings when it was opened
};

// The errno of access(hostPath + "/.", X_OK), 0 when the directory may be
// searched: the same answer, asked relative to its parent where that can
// be opened and the path fits the system's limit.
int directorySearchError(const std::string& hostPath);

// Closes the parent kept open.
void closeTestedParent();

}  // namespace tarvex::posix
