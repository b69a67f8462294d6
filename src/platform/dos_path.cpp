#include "platform/dos_path.h"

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
    std::string component;
    for (const char character : path) {
        if (!isPathSeparator(character)) {
            component += character;
        } else if (!component.empty()) {
            parsed.components.push_back(std::move(component));
            component.clear();
        }
    }
    if (!component.empty()) parsed.components.push_back(std::move(component));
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
    std::string path{static_cast<char>('A' + drive), ':', '\\'};
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (index > 0) path += '\\';
        path += components[index];
    }
    return path;
}

}  // namespace tarvex
