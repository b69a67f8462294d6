// The command line: the words as the platform splits the arguments, the
// first one as [Path] (with a start directory and at a drive's root), the
// rest as commands.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/command_tail.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"
#include "run/command_table.h"
#include "run/path_argument.h"
#include "shared/run_settings.h"

namespace tarvex::fuzz {
namespace {

// Holds for the twelve multiples of 16 from 16 to 192: 176 passes, 184 fails (remainder 8), and 0
// fails the lower bound.
bool isLevel(std::uint8_t level) { return level >= 16 && level <= 192 && level % 16 == 0; }

void checkPathArgument(const std::string& word) {
    const std::string value = cutTo(upperCased(word), pathArgumentMaximum);
    // One start directory lies below the root and the other is a root, which already ends in a
    // backslash; the length limit must hold for both.
    for (const char* startDir : {"C:\\WORK", "E:\\"}) {
        const std::string path = normalisePathArgument(value, startDir);
        require(path.size() <= pathArgumentMaximum);
    }
}

// The length, sort and numbering bounds must hold even when the commands are refused; levels and
// area group are checked only once they are accepted.
void checkCommands(const std::vector<std::string>& words) {
    RunSettings settings;
    // Gives settings that no command touches a defined value before the checks read them.
    storeDefaults(settings);
    const bool accepted = applyCommands(settings, words);
    require(settings.listFileName.size() <= listFileNameMaximum);
    require(settings.ticFile.size() <= pathArgumentMaximum);
    require(settings.copyListDir.size() <= directoryOptionMaximum);
    require(settings.createListDir.size() <= directoryOptionMaximum);
    require(settings.uploadDir.size() <= directoryOptionMaximum);
    require(settings.sortMode <= sortByDownloadPath && settings.numbering <= 4);
    if (!accepted) return;
    require(isLevel(settings.accessLevel) && isLevel(settings.downloadLevel) && isLevel(settings.uploadLevel));
    require(settings.areaGroup >= 0 && settings.areaGroup <= 255);
}

}  // namespace
}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvex;
    std::vector<std::string> words = wordsOfCommandTail(fuzz::textOf(data, size));
    // Tested before the cut to 255 below, so the bound is the input's own size.
    for (const std::string& word : words) fuzz::require(!word.empty() && word.size() <= size);
    // Without a first word, front() and begin() + 1 would be undefined.
    if (words.empty()) return 0;
    for (std::string& word : words) word = cutTo(word, 255);
    fuzz::checkPathArgument(words.front());
    // A single word leaves this list empty, so the defaults alone must pass.
    fuzz::checkCommands(std::vector<std::string>(words.begin() + 1, words.end()));
    return 0;
}
