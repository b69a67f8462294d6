#include "create/new_area_builder.h"

#include <algorithm>
#include <span>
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

bool isWordSeparator(char character) { return character == ' ' || character == '_' || character == '-'; }

// Every word keeps its first character and gets the rest in small letters;
// backslashes become blanks. The character after a separator is left as
// it is, whatever it is.
void titleCase(std::span<char> text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char character = text[i];
        if (character >= 'A' && character <= 'Z') {  // the most common case first
            text[i] = static_cast<char>(character - 'A' + 'a');
        } else if (character == '\\') {
            text[i] = ' ';
            ++i;
        } else if (isWordSeparator(character)) {
            ++i;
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

// The name is put together in the field and title-cased where it stands:
// how a character is cased depends only on those before it, so the cut to
// the field's width may come first.
void setAreaNameFromPath(AreaRecord& record, std::string_view path, std::string_view diskLabel) {
    const std::string_view belowDrive =
        path.size() > drivePrefixLength ? path.substr(drivePrefixLength) : std::string_view();
    char* const name = reinterpret_cast<char*>(record.bytes.data() + areaNameField.offset);
    const std::size_t maximum = areaNameField.width - 1;
    std::size_t length = 0;
    const auto append = [&](std::string_view part) {
        const std::size_t taken = std::min(part.size(), maximum - length);
        std::copy_n(part.data(), taken, name + length);
        length += taken;
    };
    if (!diskLabel.empty()) {
        append(diskLabel);
        append(" ");
    }
    append(belowDrive);
    name[length] = '\0';
    titleCase(std::span<char>(name, length));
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
    setAreaNameFromPath(record, namePath, run.diskLabel);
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
