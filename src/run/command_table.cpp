/*
 * Looks up the words of the command line in a table of keywords and puts their effect into the
 * run's settings. applyCommands walks the words once and hands each command to applySwitch or,
 * together with the word after it, to applyValueCommand. Settings change during the walk, so where
 * two commands set the same field the later one wins, and a failure leaves the effect of the
 * earlier words in place. The first failure ends the walk, with a notice worded by
 * command_mistakes.
 */
#include "run/command_table.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/short_string.h"
#include "platform/upper_case.h"
#include "run/command_mistakes.h"
#include "run/levels.h"
#include "shared/run_settings.h"

namespace tarvex {

namespace {

// A new command needs a row in commandTable and a case in applySwitch or applyValueCommand;
// without the case it is accepted and does nothing, because both end in a default.
enum class Command {
    quiet, accessLevel, downloadLevel, uploadLevel, group, copyListDir, uploadDir,
    createListDir, ticFile, listFileName, numberF0, numberF1, numberF00, numberF01,
    purge, renumber, hide, dupes, label, sortByName, sortByPath, flag
};

// `keyword` must be in upper case, since findCommand upper-cases the typed word and not the table.
// `takesValue` decides which of the two apply functions gets the command.
struct CommandEntry {
    std::string_view keyword;
    Command command;
    bool takesValue;
};

// The size must equal the number of rows. Too many rows do not compile, but too few leave entries
// with an empty keyword, which an empty word would match. The order matters for near misses:
// SORT:X is one letter from both sorts, and SORT:N is named because it comes first.
constexpr std::array<CommandEntry, 22> commandTable = {{
    {"-Q", Command::quiet, false},
    {"LEV", Command::accessLevel, true},
    {"LEVDOWN", Command::downloadLevel, true},
    {"LEVUP", Command::uploadLevel, true},
    {"GROUP", Command::group, true},
    {"COPYFBBS", Command::copyListDir, true},
    {"UPLOAD", Command::uploadDir, true},
    {"CREATEFBBS", Command::createListDir, true},
    {"TIC", Command::ticFile, true},
    {"LOOK", Command::listFileName, true},
    {"F0", Command::numberF0, false},
    {"F1", Command::numberF1, false},
    {"F00", Command::numberF00, false},
    {"F01", Command::numberF01, false},
    {"PURGE", Command::purge, false},
    {"RENUMBER", Command::renumber, false},
    {"HIDE", Command::hide, false},
    {"DUPES", Command::dupes, false},
    {"LABEL", Command::label, false},
    {"SORT:N", Command::sortByName, false},
    {"SORT:D", Command::sortByPath, false},
    {"FLAG", Command::flag, true},
}};

constexpr int groupMaximum = 255;

// The pointer leads into the constant table, so it stays valid for the whole run; null means that
// no keyword equals the whole word.
const CommandEntry* findCommand(const std::string& word) {
    const std::string keyword = upperCased(word);
    for (const CommandEntry& entry : commandTable) {
        if (entry.keyword == keyword) return &entry;
    }
    return nullptr;
}

// parseLevel answers 0 for a word that is no level, and that 0 has then replaced the old level. A
// false from here must therefore end the reading, as it does in applyCommands.
bool storeLevel(std::uint8_t& level, const std::string& value) {
    level = parseLevel(value);
    return level != 0;
}

bool storeGroup(RunSettings& settings, const std::string& value) {
    const std::optional<std::int16_t> group = parseNumber(value);
    // The test for an empty result has to come before the two that read the number. 0 and 255 are
    // taken, -1 and 256 refused.
    if (!group || *group < 0 || *group > groupMaximum) return false;
    settings.areaGroup = *group;
    return true;
}

// False means that the value was refused, which can happen for levels, the group and the flags.
// Directories and names are not checked here, just cut to their longest length.
bool applyValueCommand(RunSettings& settings, Command command, const std::string& value) {
    switch (command) {
        case Command::accessLevel: return storeLevel(settings.accessLevel, value);
        case Command::downloadLevel: return storeLevel(settings.downloadLevel, value);
        case Command::uploadLevel: return storeLevel(settings.uploadLevel, value);
        case Command::group: return storeGroup(settings, value);
        case Command::copyListDir: settings.copyListDir = cutTo(value, directoryOptionMaximum); break;
        case Command::uploadDir:
            settings.uploadDir = cutTo(value, directoryOptionMaximum);
            // Lines of tarvex.cfg count from 1, so 0 says that this directory was typed and did
            // not come from that file.
            settings.uploadDirConfigLine = 0;
            break;
        case Command::createListDir: settings.createListDir = cutTo(value, directoryOptionMaximum); break;
        case Command::ticFile: settings.ticFile = cutTo(value, pathArgumentMaximum); break;
        case Command::listFileName: settings.listFileName = cutTo(value, listFileNameMaximum); break;
        case Command::flag: return applyFlagLetters(settings, value, true);
        default: break;
    }
    return true;
}

// The four numberings share one field, and so do the two sorts, so the last one typed counts: F0
// followed by F01 leaves 4.
void applySwitch(RunSettings& settings, Command command) {
    switch (command) {
        case Command::quiet: settings.quiet = true; break;
        case Command::numberF0: settings.numbering = 1; break;
        case Command::numberF1: settings.numbering = 2; break;
        case Command::numberF00: settings.numbering = 3; break;
        case Command::numberF01: settings.numbering = 4; break;
        case Command::purge: settings.purgeInvalid = true; break;
        case Command::renumber: settings.renumber = true; break;
        case Command::hide: settings.hideInvalid = true; break;
        case Command::dupes: settings.dropDupes = true; break;
        case Command::label: settings.addLabel = true; break;
        case Command::sortByName: settings.sortMode = sortByName; break;
        case Command::sortByPath: settings.sortMode = sortByDownloadPath; break;
        default: break;
    }
}

// The views point at the string literals of the table and so outlive the vector.
std::vector<std::string_view> keywords() {
    std::vector<std::string_view> all;
    for (const CommandEntry& entry : commandTable) all.push_back(entry.keyword);
    return all;
}

// The default serves the three level commands; the other commands with a value cannot fail in
// applyValueCommand.
std::string badValueNotice(const CommandEntry& entry, const std::string& value) {
    switch (entry.command) {
        case Command::group: return badGroupNotice(value);
        case Command::flag: return badFlagNotice(value);
        default: return badLevelNotice(entry.keyword, value);
    }
}

// Returns false in every case, so that a caller can store the notice and give up in one statement;
// without a `mistake` the notice is dropped.
bool refuse(std::string* mistake, std::string notice) {
    if (mistake != nullptr) *mistake = std::move(notice);
    return false;
}

}  // namespace

bool applyCommands(RunSettings& settings, const std::vector<std::string>& words, std::string* mistake) {
    for (std::size_t position = 0; position < words.size(); ++position) {
        const CommandEntry* entry = findCommand(words[position]);
        if (entry == nullptr) return refuse(mistake, unknownCommandNotice(words[position], keywords()));
        if (!entry->takesValue) {
            applySwitch(settings, entry->command);
            continue;
        }
        // Steps onto the value, and the loop's own step then passes it. UPLOAD PURGE thus sets the
        // directory PURGE and purges nothing. When the command was the last word, the position now
        // equals the size and nothing is read.
        if (++position == words.size()) return refuse(mistake, missingValueNotice(entry->keyword));
        if (!applyValueCommand(settings, entry->command, words[position])) {
            return refuse(mistake, badValueNotice(*entry, words[position]));
        }
    }
    return true;
}

}  // namespace tarvex
