#pragma once
// The command tail: the arguments joined with blanks, as DOS hands them
// over, and its words.
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// The words of `tail`: the longest runs of characters above code 32.
std::vector<std::string> wordsOfCommandTail(std::string_view tail);

}  // namespace tarvex
