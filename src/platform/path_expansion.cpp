// The full form of a path, and its parts.
#include <string>

#include "platform/directories.h"
#include "platform/dos_path.h"
#include "platform/upper_case.h"

namespace tarvex {

namespace {

constexpr std::size_t expansionMaximum = 255;

}  // namespace

std::string expandPath(const std::string& path) {
    const DosPathText parsed = parseDosPath(path);
    if (parsed.drive == invalidDrive) return upperCased(path);
    const std::string current = currentDirectory(parsed.drive + 1, expansionMaximum);
    // The letter is read back from the current directory, so a path without a drive gets one too.
    const int drive = current[0] - 'A';
    std::vector<std::string> components;
    if (!parsed.fromRoot) components = parseDosPath(current).components;
    for (const std::string& component : parsed.components) {
        if (component == ".") continue;
        if (component == "..") {
            if (!components.empty()) components.pop_back();  // ".." at the root stays there
            continue;
        }
        components.push_back(component);
    }
    std::string expanded = joinDosPath(drive, components);
    // The root already ends in a backslash, so only a longer path gets its closing one back.
    if (parsed.endsInSeparator && !components.empty()) expanded += '\\';
    return upperCased(expanded);
}

PathParts splitPath(const std::string& path) {
    const std::size_t directoryEnd = path.find_last_of("\\:") + 1;  // 0 when there is none
    const std::string rest = path.substr(directoryEnd);
    // The first dot parts name and extension, so C:\A\B.TAR.GZ gives C:\A\, B and .TAR.GZ. The
    // three parts joined always give the path again.
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos) return {path.substr(0, directoryEnd), rest, ""};
    return {path.substr(0, directoryEnd), rest.substr(0, dot), rest.substr(dot)};
}

}  // namespace tarvex
