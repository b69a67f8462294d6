/*
 * Splits a command tail at blanks and control characters, so that runs of them yield no empty
 * words.
 */
#include "platform/command_tail.h"

namespace tarvex {

std::vector<std::string> wordsOfCommandTail(std::string_view tail) {
    std::vector<std::string> words;
    std::string word;
    for (const char character : tail) {
        // The cast keeps bytes above 127 inside words where char is signed.
        if (static_cast<unsigned char>(character) > ' ') {
            word += character;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace tarvex
