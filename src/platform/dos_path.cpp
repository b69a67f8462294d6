/*
 * Splits DOS path text into a drive number and its components, resolves "." and ".." on lists of
 * components, and joins a list back into full path text. Resolution works on the text alone: the
 * list of components acts as a stack, and an empty one stands for the root.
 */
#include "platform/dos_path.h"

#include <algorithm>

#include "platform/upper_case.h"

namespace tarvex {

bool isPathSeparator(char character) { return character == '\\' || character == '/'; }

int driveOfPath(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return noDrive;
    const char letter = upperCase(path[0]);
    return (letter >= 'A' && letter <= 'Z') ? letter - 'A' : invalidDrive;
}

std::string_view pathAfterDrive(std::string_view path) {
    // invalidDrive loses its two characters too: "1:X" gives "X", so the drive has to be read
    // separately to notice the bad letter.
    return driveOfPath(path) == noDrive ? path : path.substr(2);
}

DosPathText parseDosPath(std::string_view path) {
    DosPathText parsed;
    parsed.drive = driveOfPath(path);
    path = pathAfterDrive(path);
    parsed.fromRoot = !path.empty() && isPathSeparator(path.front());
    parsed.endsInSeparator = !path.empty() && isPathSeparator(path.back());
    // Separators plus one is an upper bound, as empty components are dropped: "\A\\B" reserves
    // four and stores two.
    parsed.components.reserve(static_cast<std::size_t>(std::count_if(path.begin(), path.end(), isPathSeparator)) + 1);
    forEachComponent(path, [&](std::string_view component) {
        parsed.components.emplace_back(component);
        return true;
    });
    return parsed;
}

bool appendComponent(std::vector<std::string>& components, std::string_view relative) {
    if (relative == ".") return true;
    if (relative == "..") {
        if (components.empty()) return false;
        components.pop_back();
        return true;
    }
    components.emplace_back(relative);
    return true;
}

bool appendComponents(std::vector<std::string>& components,
                      const std::vector<std::string>& relative) {
    // Stops at the first failure, with the components before it already applied.
    return std::all_of(relative.begin(), relative.end(),
                       [&](const std::string& component) { return appendComponent(components, component); });
}

// `drive` must be 0 to 25, as it is added to 'A' unchecked. Drive 3 with GAMES and DOOM gives size
// 3 + 6 + 5 - 1 = 13, the length of "D:\GAMES\DOOM".
std::string joinDosPath(int drive, const std::vector<std::string>& components) {
    std::size_t size = 3;
    for (const std::string& component : components) size += component.size() + 1;
    if (!components.empty()) --size;  // none after the last
    // Made of backslashes, which the drive and the components then take the place of.
    std::string path(size, '\\');
    path[0] = static_cast<char>('A' + drive);
    path[1] = ':';
    std::size_t at = 3;
    for (const std::string& component : components) {
        component.copy(path.data() + at, component.size());
        at += component.size() + 1;
    }
    return path;
}

bool dosPathTooLong(const std::string& dosDirectory, const std::string& dosName) {
    // A root such as "C:\" already ends in its separator, so a name of 252 characters there still
    // fits.
    const std::size_t separator = dosDirectory.empty() || dosDirectory.back() == '\\' ? 0 : 1;
    return dosDirectory.size() + separator + dosName.size() > dosPathMaximum;
}

}  // namespace tarvex
