#include "create/new_area_builder.h"

#include <algorithm>
#include <string_view>

#include "platform/alias_notices.h"
#include "shared/area_database.h"
#include "shared/area_number_limit.h"
#include "shared/area_record.h"
#include "shared/progress_listing.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

// Drive letter, colon and backslash of a full path.
constexpr std::size_t drivePrefixLength = 3;
constexpr std::size_t nameTextMaximum = 255;

bool isWordSeparator(char character) { return character == ' ' || character == '_' || character == '-'; }

// Every word keeps its first character and gets the rest in small letters;
// backslashes become blanks. The character after a separator is left as
// it is, whatever it is.
void titleCase(std::string& text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char character = text[i];
        if (character == '\\') {
            text[i] = ' ';
            ++i;
        } else if (isWordSeparator(character)) {
            ++i;
        } else if (character >= 'A' && character <= 'Z') {
            text[i] = static_cast<char>(character - 'A' + 'a');
        }
    }
}

// The upload directory carries its NUL already; it is copied as it stands.
void storeUploadPath(AreaRecord& record, const std::string& uploadDir) {
    const std::size_t length = std::min(uploadDir.size(), uploadPathField.width);
    const auto field = record.bytes.begin() + static_cast<std::ptrdiff_t>(uploadPathField.offset);
    std::copy_n(uploadDir.begin(), length, field);
}

}  // namespace

// The name is built in one string, cut and title-cased where it stands.
std::string areaNameFromPath(const std::string& path, const std::string& diskLabel) {
    const std::string_view belowDrive =
        path.size() > drivePrefixLength ? std::string_view(path).substr(drivePrefixLength) : std::string_view();
    std::string text;
    text.reserve(diskLabel.size() + 1 + belowDrive.size());
    if (!diskLabel.empty()) {
        text += diskLabel;
        text += ' ';
    }
    text += belowDrive;
    if (text.size() > nameTextMaximum) text.resize(nameTextMaximum);
    titleCase(text);
    return text;
}

void beginNewArea(RunState& run, const std::string& downloadPath, const std::string& namePath) {
    checkAreaNumberLimit(run, run.lastAreaNumber + 1);
    const RunSettings& settings = run.settings;
    AreaRecord& record = run.record;
    record = AreaRecord{};
    ++run.lastAreaNumber;
    record.setAreaNumber(static_cast<std::int16_t>(run.lastAreaNumber));
    record.setAreaGroup(static_cast<std::uint16_t>(settings.areaGroup));
    record.setText(downloadPathField, downloadPath);
    record.setText(areaNameField, areaNameFromPath(namePath, run.diskLabel));
    record.setByteAt(accessLevelOffset, settings.accessLevel);
    record.setByteAt(uploadLevelOffset, settings.uploadLevel);
    record.setByteAt(downloadLevelOffset, settings.downloadLevel);
    record.setByteAt(attributesOffset, settings.attributes);
    record.setByteAt(cdromFlagOffset, settings.cdromFlag ? 1 : 0);
    if (!settings.uploadDir.empty()) storeUploadPath(record, settings.uploadDir);
}

void appendNewArea(RunState& run) {
    noticeAliasesIn(run.record.textView(downloadPathField));
    // Without a file list the field is empty, and there is no path to check.
    if (const std::string_view fileList = run.record.textView(fileListPathField); !fileList.empty()) {
        noticeAliasesIn(fileList);
    }
    appendArea(run.database, run.record);
    listItem(run, run.record.areaNumber(), run.record.textView(areaNameField), false);
    ++run.newAreaCount;
}

}  // namespace tarvex
