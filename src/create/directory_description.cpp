#include "create/directory_description.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "areadb/area_record.h"
#include "platform/io_result.h"
#include "platform/short_string.h"
#include "platform/text_file.h"
#include "platform/upper_case.h"
#include "run/text_lines.h"

namespace tarvex {

namespace {

constexpr const char* descriptionFileName = "..\\Descript.Ion";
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

std::string readDirectoryDescription(const std::string& dirName) {
    TextFile file;
    openText(file, descriptionFileName);
    if (takeIoResult() != 0) return {};

    std::string description;
    std::string line;
    while (readNextLine(file, line)) {
        std::string found = descriptionInLine(line, dirName);
        if (!found.empty()) description = std::move(found);
    }
    closeText(file);
    checkIoResult();
    return description;
}

}  // namespace tarvex
