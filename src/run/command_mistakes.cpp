/*
 * Words the notices about command-line words that were refused; each function returns its line and
 * leaves the writing to the caller. For an unknown word the likely explanations are tried from the
 * most particular to the plainest: backslashes taken by the shell, a numbering that does not
 * exist, a slip of one letter, and last just that it is no command.
 */
#include "run/command_mistakes.h"

#include <cctype>

#include "platform/upper_case.h"
#include "run/levels.h"
#include "shared/shell_taken_backslashes.h"

namespace tarvex {

namespace {

std::string withValue(const std::string& text, const std::string& value) { return " * " + text + " (" + value + ")"; }

// One letter changed, added, left out, or two neighbours swapped.
bool isNearMiss(std::string_view typed, std::string_view keyword) {
    // Equal words would leave nothing over below and so pass as a near miss.
    if (typed == keyword) return false;
    std::size_t start = 0;
    while (start < typed.size() && start < keyword.size() && typed[start] == keyword[start]) ++start;
    // Cuts off what both words share at the start and at the end, and judges what is left. PRUGE
    // against PURGE shares P and GE, which leaves RU and UR: two neighbours swapped.
    std::size_t typedEnd = typed.size();
    std::size_t keywordEnd = keyword.size();
    // The end never moves back past `start`, so no letter is counted twice: LEVV against LEV
    // leaves one V and nothing.
    while (typedEnd > start && keywordEnd > start && typed[typedEnd - 1] == keyword[keywordEnd - 1]) {
        --typedEnd;
        --keywordEnd;
    }
    const std::size_t typedRest = typedEnd - start;
    const std::size_t keywordRest = keywordEnd - start;
    // One letter left on both sides is a changed letter; one left on a single side was added or
    // left out.
    if (typedRest <= 1 && keywordRest <= 1) return true;
    return typedRest == 2 && keywordRest == 2 && typed[start] == keyword[start + 1] &&
           typed[start + 1] == keyword[start];
}

// F followed by digits, as the numbering commands are.
bool looksLikeNumbering(const std::string& word) {
    if (word.size() < 2 || word[0] != 'F') return false;
    for (std::size_t index = 1; index < word.size(); ++index) {
        // isdigit is undefined for negative values, which a plain char above 127 can have.
        if (!std::isdigit(static_cast<unsigned char>(word[index]))) return false;
    }
    return true;
}

}  // namespace

std::string unknownCommandNotice(const std::string& word, const std::vector<std::string_view>& keywords) {
    const std::string typed = upperCased(word);
    if (looksLikeShellTakenBackslashes(typed)) {
        return withValue("Not a command, and paths come first; " + std::string(shellTakenBackslashes), word);
    }
    if (looksLikeNumbering(typed)) return withValue("Not a command; the numbering is F0, F1, F00 or F01", word);
    // Shorter words would be near too much: -X is one letter from -Q. Of several near misses the
    // first in the order of `keywords` is named.
    if (word.size() >= 3) {
        for (std::string_view keyword : keywords) {
            if (!isNearMiss(typed, keyword)) continue;
            return withValue("Not a command; " + std::string(keyword) + " perhaps", word);
        }
    }
    return withValue("Not a command", word);
}

std::string missingValueNotice(std::string_view keyword) {
    return " * " + std::string(keyword) + " needs a value after it, and it came last";
}

std::string badLevelNotice(std::string_view keyword, const std::string& value) {
    return withValue("Not a level for " + std::string(keyword) + ": 16 to 192 in steps of 16, or a level name", value);
}

std::string badGroupNotice(const std::string& value) {
    return withValue("Not a GROUP number: a whole number from 0 to 255", value);
}

std::string badFlagNotice(const std::string& value) {
    const std::string first = nonFlagLetters(value).substr(0, 1);
    return withValue("Not a FLAG letter: " + first + "; the letters are F G S D N K P C", value);
}

}  // namespace tarvex
