/*
 * Answers questions about the process itself: where its program lies, what its environment holds
 * and which arguments it got. Host paths among these are turned into DOS form, which needs the
 * drives to be set up first.
 */
#include "platform/process.h"

#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/command_tail.h"
#include "platform/host/portable_state.h"
#include "platform/host/process_arguments.h"
#include "platform/posix/host_paths.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"

extern char** environ;

namespace tarvex {

namespace {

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
    // readlink adds no terminator and cuts silently, so a completely filled buffer counts as a
    // failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return "";
    return posix::dosFormOf(std::string(path, static_cast<std::size_t>(length)));
}

std::string environmentValue(const std::string& name) {
    // The "=" belongs to the prefix: "tmp" looks for "TMP=" and passes over "TMPDIR=/x". Only the
    // asked name is put in upper case, so an entry "tmp=/x" is not found.
    const std::string prefix = upperCased(name) + "=";
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) == 0) {
            return cutTo(inDosForm(*entry + prefix.size()), host::processTextMaximum);
        }
    }
    return "";
}

namespace host {

void takeArguments(int argc, char** argv) {
    std::string tail;
    for (int index = 1; index < argc; ++index) {
        if (index > 1) tail += ' ';
        tail += argv[index];
    }
    portable.typedWords = wordsOfCommandTail(tail);
    portable.argumentWords.clear();
    // Word for word beside typedWords, which keeps them as typed.
    for (const std::string& word : portable.typedWords) portable.argumentWords.push_back(inDosForm(word));
}

}  // namespace host

}  // namespace tarvex
