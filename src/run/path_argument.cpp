/*
 * Completes a path from the start directory, then cuts it to the maximum length, then drops one
 * trailing backslash.
 */
#include "run/path_argument.h"

#include "platform/short_string.h"
#include "shared/run_settings.h"

namespace tarvex {

namespace {

// `value` must not be empty, since its first character is read.
std::string withStartDir(const std::string& value, const std::string& startDir) {
    if (value.front() == '\\') return startDir.substr(0, 2) + value;
    if (value.size() >= 2 && value[1] != ':') {
        const bool atRoot = !startDir.empty() && startDir.back() == '\\';
        return startDir + (atRoot ? "" : "\\") + value;
    }
    return value;
}

}  // namespace

std::string normalisePathArgument(const std::string& value, const std::string& startDir) {
    std::string path = value == "." ? startDir : value;
    if (path.empty()) return path;
    path = cutTo(withStartDir(path, startDir), pathArgumentMaximum);
    // A root loses its backslash too: "\" with start directory "C:\LISTS" becomes "C:\" and then
    // "C:".
    if (path.back() == '\\') path.pop_back();
    return path;
}

}  // namespace tarvex
