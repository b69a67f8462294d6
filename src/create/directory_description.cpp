#include "create/directory_description.h"

#include <algorithm>
#include <utility>

#include "platform/directories.h"
#include "platform/io_result.h"
#include "platform/text_file.h"
#include "platform/upper_case.h"
#include "shared/area_record.h"
#include "shared/text_lines.h"

namespace tarvex {

namespace {

constexpr std::size_t descriptionMaximum = areaNameField.width - 1;

}  // namespace

void DirectoryDescriptions::addLine(std::string_view line) {
    const std::size_t nameEnd = line.find(' ');
    if (nameEnd == std::string_view::npos) return;
    std::size_t descriptionStart = nameEnd + 1;
    while (descriptionStart < line.size() && line[descriptionStart] == ' ') ++descriptionStart;
    if (descriptionStart == line.size()) return;
    const std::string_view description = line.substr(descriptionStart, descriptionMaximum);

    const std::size_t start = text_.size();
    text_.append(line.data(), nameEnd);
    for (std::size_t at = start; at < text_.size(); ++at) text_[at] = upperCase(text_[at]);
    text_.append(description);
    described_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(nameEnd),
                          static_cast<std::uint32_t>(description.size())});
    sorted_ = false;
}

void DirectoryDescriptions::clear() {
    text_.clear();
    described_.clear();
    sorted_ = true;
}

std::string_view DirectoryDescriptions::nameOf(const Described& described) const {
    return std::string_view(text_.data() + described.start, described.nameLength);
}

std::string_view DirectoryDescriptions::of(std::string_view dirName) {
    const auto byName = [this](const Described& a, const Described& b) {
        const int order = nameOf(a).compare(nameOf(b));
        return order != 0 ? order < 0 : a.start < b.start;
    };
    if (!sorted_) std::sort(described_.begin(), described_.end(), byName);
    sorted_ = true;
    // The last line of the name: the one before the first of a greater name.
    const auto after = std::upper_bound(described_.begin(), described_.end(), dirName,
                                        [this](std::string_view name, const Described& described) {
                                            return name < nameOf(described);
                                        });
    if (after == described_.begin() || nameOf(*std::prev(after)) != dirName) return {};
    const Described& found = *std::prev(after);
    return std::string_view(text_.data() + found.start + found.nameLength, found.descriptionLength);
}

namespace {

// What has been read of Descript.Ion files. The slots of the directories
// above the current one are used again, with the room they have, as the
// scan moves on: reading another file seldom needs new memory.
struct ParentDescriptions {
    std::string directory;  // the DOS path of the directory that holds the file
    DirectoryDescriptions descriptions;
};

struct DescriptionsRead {
    // Of each directory above the current one whose file has been read,
    // from the top: the slots before `depth`.
    std::vector<ParentDescriptions> above;
    std::size_t depth = 0;
    DirectoryDescriptions ofRoot;  // a root has no parent: what its ..\Descript.Ion gave at its scan
    std::string line;              // the line being read
};

DescriptionsRead& descriptionsRead() {
    static DescriptionsRead read;
    return read;
}

// The descriptions of the parent directory's Descript.Ion into
// `descriptions`; none when the file cannot be opened.
void readParentDescriptions(DirectoryDescriptions& descriptions) {
    descriptions.clear();
    TextFile file;
    openText(file, std::string("..\\") + descriptionFileName);
    if (takeIoResult() != 0) return;

    std::string& line = descriptionsRead().line;
    while (readNextLine(file, line)) descriptions.addLine(line);
    closeText(file);
    checkIoResult();
}

bool isAbove(const std::string& directory, std::string_view path) {
    if (path.size() <= directory.size() || path.compare(0, directory.size(), directory) != 0) return false;
    return directory.back() == '\\' || path[directory.size()] == '\\';
}

// The descriptions in the parent's Descript.Ion: all subdirectories of a
// directory take theirs from one reading of its file. The files of
// directories the scan has left are let go.
DirectoryDescriptions& parentDescriptions(std::string_view parent) {
    DescriptionsRead& read = descriptionsRead();
    const auto isParentOrAbove = [&](const ParentDescriptions& slot) {
        return slot.directory == parent || isAbove(slot.directory, parent);
    };
    while (read.depth > 0 && !isParentOrAbove(read.above[read.depth - 1])) --read.depth;
    if (read.depth > 0 && read.above[read.depth - 1].directory == parent) {
        return read.above[read.depth - 1].descriptions;
    }
    if (read.depth == read.above.size()) read.above.emplace_back();
    ParentDescriptions& slot = read.above[read.depth++];
    slot.directory = parent;
    readParentDescriptions(slot.descriptions);
    return slot.descriptions;
}

}  // namespace

std::string_view readDirectoryDescription(const std::string& directory, const std::string& dirName) {
    const std::size_t lastBackslash = directory.rfind('\\');
    if (lastBackslash == std::string::npos || lastBackslash + 1 == directory.size()) {
        DirectoryDescriptions& ofRoot = descriptionsRead().ofRoot;
        readParentDescriptions(ofRoot);
        return ofRoot.of(dirName);
    }
    const std::string_view parent = std::string_view(directory).substr(0, lastBackslash == 2 ? 3 : lastBackslash);
    return parentDescriptions(parent).of(dirName);
}

}  // namespace tarvex
