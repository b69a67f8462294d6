#include "create/directory_description.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/directories.h"
#include "platform/io_result.h"
#include "platform/short_string.h"
#include "platform/text_file.h"
#include "platform/upper_case.h"
#include "shared/area_record.h"
#include "shared/text_lines.h"

namespace tarvex {

namespace {

constexpr std::size_t descriptionMaximum = areaNameField.width - 1;

}  // namespace

std::string descriptionInLine(std::string line, const std::string& dirName) {
    const std::size_t wordEnd = std::min(line.find(' '), line.size());
    for (std::size_t i = 0; i < wordEnd; ++i) line[i] = upperCase(line[i]);

    const std::string start = dirName + " ";
    if (line.compare(0, start.size(), start) != 0) return {};
    const std::size_t descriptionStart = line.find_first_not_of(' ', start.size());
    if (descriptionStart == std::string::npos) return {};
    return cutTo(std::string_view(line).substr(descriptionStart), descriptionMaximum);
}

namespace {

// The descriptions that one Descript.Ion gives, by directory name (the
// last line for a name wins).
using Descriptions = std::unordered_map<std::string, std::string>;

// An empty set when the file cannot be opened.
Descriptions descriptionsInFile() {
    TextFile file;
    openText(file, std::string("..\\") + descriptionFileName);
    if (takeIoResult() != 0) return {};

    Descriptions descriptions;
    std::string line;
    while (readNextLine(file, line)) {
        const std::string name = upperCased(line.substr(0, std::min(line.find(' '), line.size())));
        std::string description = descriptionInLine(line, name);
        if (!description.empty()) descriptions[name] = std::move(description);
    }
    closeText(file);
    checkIoResult();
    return descriptions;
}

// The Descript.Ion of each directory above the current one that has been
// read, from the top: all subdirectories of a directory take their
// descriptions from one reading of its file.
struct ParentDescriptions {
    std::string directory;  // the DOS path of the directory that holds the file
    Descriptions descriptions;
};

std::vector<ParentDescriptions>& descriptionsAbove() {
    static std::vector<ParentDescriptions> read;
    return read;
}

bool isAbove(const std::string& directory, const std::string& path) {
    if (path.size() <= directory.size() || path.compare(0, directory.size(), directory) != 0) return false;
    return directory.back() == '\\' || path[directory.size()] == '\\';
}

// The descriptions in the parent's Descript.Ion; the files of directories
// the scan has left are let go.
const Descriptions& parentDescriptions(const std::string& parent) {
    std::vector<ParentDescriptions>& read = descriptionsAbove();
    while (!read.empty() && read.back().directory != parent && !isAbove(read.back().directory, parent)) read.pop_back();
    if (read.empty() || read.back().directory != parent) read.push_back({parent, descriptionsInFile()});
    return read.back().descriptions;
}

}  // namespace

std::string readDirectoryDescription(const std::string& dirName) {
    const std::string current = currentDirectory(0, std::string::npos);
    const std::size_t lastBackslash = current.rfind('\\');
    if (lastBackslash == std::string::npos || lastBackslash + 1 == current.size()) {
        return descriptionsInFile()[dirName];  // a root: there is no parent
    }
    const std::string parent = current.substr(0, lastBackslash == 2 ? 3 : lastBackslash);
    const Descriptions& descriptions = parentDescriptions(parent);
    const auto found = descriptions.find(dirName);
    return found == descriptions.end() ? std::string() : found->second;
}

}  // namespace tarvex
