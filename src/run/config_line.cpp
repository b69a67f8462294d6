/*
 * Splits one line of the configuration file into keyword and value, and stores the value in the
 * setting that belongs to the keyword. Nothing is kept between lines, so a later valid line
 * replaces the value of an earlier one, except that FLAG adds its letters. A mistake is returned
 * and not written, because the line number is known to the caller alone.
 */
#include "run/config_line.h"

#include <cstdint>
#include <optional>

#include "platform/short_string.h"
#include "platform/upper_case.h"
#include "run/levels.h"
#include "shared/run_settings.h"

namespace tarvex {

namespace {

using Mistake = std::optional<ConfigLineMistake>;

// Parsed into a local first, so that a bad value leaves the level as it was; the run goes on with
// it after the notice.
Mistake storeValidLevel(std::uint8_t& level, const std::string& keyword, const std::string& value) {
    const std::uint8_t parsed = parseLevel(value);
    if (parsed == 0) return ConfigLineMistake{"Not a level for " + keyword, value};
    level = parsed;
    return std::nullopt;
}

Mistake storeValidGenerations(std::uint8_t& generations, const std::string& value) {
    const std::optional<std::int16_t> parsed = parseNumber(value);
    // The range is checked before the cast to eight bits, which would turn 256 into 0 and -1 into
    // 255.
    if (!parsed || *parsed < 0 || *parsed > mostBackupGenerations) {
        return ConfigLineMistake{"Not a number from 0 to 9 for BACKUPS", value};
    }
    generations = static_cast<std::uint8_t>(*parsed);
    return std::nullopt;
}

// The letters are added; the characters that are none are named.
Mistake addFlagLetters(RunSettings& settings, const std::string& value) {
    applyFlagLetters(settings, value, false);
    const std::string others = nonFlagLetters(value);
    if (others.empty()) return std::nullopt;
    return ConfigLineMistake{"Not FLAG letters: " + others, value};
}

}  // namespace

std::optional<ConfigLineMistake> applyConfigLine(RunSettings& settings, const std::string& line) {
    // Without a blank the whole line is the keyword and the value stays empty. A line that begins
    // with a blank has an empty keyword and changes nothing.
    const std::size_t blank = line.find(' ');
    const std::string keyword = upperCased(line.substr(0, blank));
    std::string value;
    if (blank != std::string::npos) {
        // Further blanks before the value are skipped, but those inside it or at its end stay part
        // of it.
        const std::size_t start = line.find_first_not_of(' ', blank);
        if (start != std::string::npos) value = line.substr(start);
    }

    if (keyword == "LEV") return storeValidLevel(settings.accessLevel, keyword, value);
    if (keyword == "LEVUP") return storeValidLevel(settings.downloadLevel, keyword, value);
    if (keyword == "LEVDOWN") return storeValidLevel(settings.uploadLevel, keyword, value);
    if (keyword == "FLAG") return addFlagLetters(settings, value);
    // UPLOAD without a value empties the directory. No mistake can arise here, so the line runs on
    // to the empty result at the end.
    if (keyword == "UPLOAD") settings.uploadDir = cutTo(value, directoryOptionMaximum);
    if (keyword == "BACKUPS") return storeValidGenerations(settings.backupGenerations, value);
    return std::nullopt;
}

}  // namespace tarvex
