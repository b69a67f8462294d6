/*
 * Maps upper-cased names to contents, so that a test can compare a directory whatever the case of
 * its host names.
 */
#include "support/system_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace tarvex::testing {

std::map<std::string, std::string> filesIn(const Scratch& scratch, const std::string& relative) {
    std::map<std::string, std::string> files;
    for (const std::string& name : scratch.list(relative)) {
        std::string dosName = name;
        std::transform(dosName.begin(), dosName.end(), dosName.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The host's own spelling, since the host may tell cases apart.
        const std::string path = relative + "/" + name;
        const bool isDirectory = std::filesystem::is_directory(scratch.host(path));
        // Host names a.dat and A.DAT both become A.DAT; emplace refuses the second, and throwing
        // keeps either from being lost unseen.
        if (!files.emplace(dosName, isDirectory ? directoryMarker : scratch.read(path)).second) {
            throw std::runtime_error("two entries named " + dosName + " in " + relative);
        }
    }
    return files;
}

}  // namespace tarvex::testing
