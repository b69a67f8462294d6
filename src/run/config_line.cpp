#include "run/config_line.h"

#include <cstdint>
#include <optional>

#include "platform/short_string.h"
#include "platform/upper_case.h"
#include "run/levels.h"
#include "shared/run_settings.h"

namespace tarvex {

namespace {

void storeValidLevel(std::uint8_t& level, const std::string& value) {
    if (const std::uint8_t parsed = parseLevel(value)) level = parsed;
}

void storeValidGenerations(std::uint8_t& generations, const std::string& value) {
    const std::optional<std::int16_t> parsed = parseNumber(value);
    if (parsed && *parsed >= 0 && *parsed <= mostBackupGenerations) generations = static_cast<std::uint8_t>(*parsed);
}

}  // namespace

void applyConfigLine(RunSettings& settings, const std::string& line) {
    const std::size_t blank = line.find(' ');
    const std::string keyword = upperCased(line.substr(0, blank));
    std::string value;
    if (blank != std::string::npos) {
        const std::size_t start = line.find_first_not_of(' ', blank);
        if (start != std::string::npos) value = line.substr(start);
    }

    if (keyword == "LEV") storeValidLevel(settings.accessLevel, value);
    else if (keyword == "LEVUP") storeValidLevel(settings.downloadLevel, value);
    else if (keyword == "LEVDOWN") storeValidLevel(settings.uploadLevel, value);
    else if (keyword == "FLAG") applyFlagLetters(settings, value, false);
    else if (keyword == "UPLOAD") settings.uploadDir = cutTo(value, directoryOptionMaximum);
    else if (keyword == "BACKUPS") storeValidGenerations(settings.backupGenerations, value);
}

}  // namespace tarvex
