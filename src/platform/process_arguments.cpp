// The arguments of the process as the run asks for them, from the words
// that the host took (host/process_arguments.h).
#include "platform/host/portable_state.h"
#include "platform/host/process_arguments.h"
#include "platform/process.h"
#include "platform/short_string.h"

namespace tarvex {

namespace {

// Word n (1..argumentCount()) of `words`, cut; empty past the end.
std::string wordOf(const std::vector<std::string>& words, int n) {
    if (n < 1 || n > argumentCount()) return "";
    return cutTo(words[static_cast<std::size_t>(n - 1)], host::processTextMaximum);
}

}  // namespace

int argumentCount() { return static_cast<int>(host::portable.argumentWords.size()); }

std::string argument(int n) { return n == 0 ? programPath() : wordOf(host::portable.argumentWords, n); }

void dropFirstArgument() {
    if (argumentCount() == 0) return;
    host::portable.argumentWords.erase(host::portable.argumentWords.begin());
    host::portable.typedWords.erase(host::portable.typedWords.begin());
}

std::string argumentAsTyped(int n) { return wordOf(host::portable.typedWords, n); }

}  // namespace tarvex
