#include "platform/dos_path.h"

#include <algorithm>

#include "platform/upper_case.h"

namespace tarvex {

bool isPathSeparator(char character) { return character == '\\' || character == '/'; }

DosPathText parseDosPath(std::string_view path) {
    DosPathText parsed;
    if (path.size() >= 2 && path[1] == ':') {
        const char letter = upperCase(path[0]);
        parsed.drive = (letter >= 'A' && letter <= 'Z') ? letter - 'A' : invalidDrive;
        path.remove_prefix(2);
    }
    parsed.fromRoot = !path.empty() && isPathSeparator(path.front());
    parsed.endsInSeparator = !path.empty() && isPathSeparator(path.back());
    parsed.components.reserve(static_cast<std::size_t>(std::count_if(path.begin(), path.end(), isPathSeparator)) + 1);
    for (auto start = path.begin(); start != path.end();) {
        const auto end = std::find_if(start, path.end(), isPathSeparator);
        if (end != start) parsed.components.emplace_back(start, end);
        start = end == path.end() ? end : end + 1;
    }
    return parsed;
}

bool appendComponents(std::vector<std::string>& components,
                      const std::vector<std::string>& relative) {
    for (const std::string& component : relative) {
        if (component == ".") continue;
        if (component == "..") {
            if (components.empty()) return false;
            components.pop_back();
            continue;
        }
        components.push_back(component);
    }
    return true;
}

std::string joinDosPath(int drive, const std::vector<std::string>& components) {
    std::size_t size = 3;
    for (const std::string& component : components) size += component.size() + 1;
    std::string path;
    path.reserve(size);
    path += {static_cast<char>('A' + drive), ':', '\\'};
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (index > 0) path += '\\';
        path += components[index];
    }
    return path;
}

bool dosPathTooLong(const std::string& dosDirectory, const std::string& dosName) {
    const std::size_t separator = dosDirectory.empty() || dosDirectory.back() == '\\' ? 0 : 1;
    return dosDirectory.size() + separator + dosName.size() > dosPathMaximum;
}

}  // namespace tarvex
