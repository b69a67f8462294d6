#include "platform/process.h"

#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/command_tail.h"
#include "platform/host/process_arguments.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"

extern char** environ;

namespace tarvex {

namespace {

constexpr std::size_t textMaximum = 255;

// A text that begins with "/" is a host path: it is handed over in DOS
// form, when a drive covers it.
std::string inDosForm(const std::string& text) {
    if (text.empty() || text.front() != '/') return text;
    const std::string dosForm = posix::dosFormOf(text);
    return dosForm.empty() ? text : dosForm;
}

}  // namespace

std::string programPath() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return "";
    return posix::dosFormOf(std::string(path, static_cast<std::size_t>(length)));
}

std::string environmentValue(const std::string& name) {
    const std::string prefix = upperCased(name) + "=";
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) == 0) {
            return cutTo(inDosForm(*entry + prefix.size()), textMaximum);
        }
    }
    return "";
}

int argumentCount() { return static_cast<int>(posix::platform.argumentWords.size()); }

std::string argument(int n) {
    if (n == 0) return programPath();
    if (n < 0 || n > argumentCount()) return "";
    return cutTo(posix::platform.argumentWords[static_cast<std::size_t>(n - 1)], textMaximum);
}

void dropFirstArgument() {
    if (argumentCount() == 0) return;
    posix::platform.argumentWords.erase(posix::platform.argumentWords.begin());
    posix::platform.typedWords.erase(posix::platform.typedWords.begin());
}

std::string argumentAsTyped(int n) {
    if (n < 1 || n > argumentCount()) return "";
    return cutTo(posix::platform.typedWords[static_cast<std::size_t>(n - 1)], textMaximum);
}

namespace host {

void takeArguments(int argc, char** argv) {
    std::string tail;
    for (int index = 1; index < argc; ++index) {
        if (index > 1) tail += ' ';
        tail += argv[index];
    }
    posix::PlatformState& platform = posix::platform;
    platform.typedWords = wordsOfCommandTail(tail);
    platform.argumentWords.clear();
    for (const std::string& word : platform.typedWords) platform.argumentWords.push_back(inDosForm(word));
}

}  // namespace host

}  // namespace tarvex
