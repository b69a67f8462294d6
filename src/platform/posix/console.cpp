/*
 * Sends the buffered text of a TextFile to its host descriptor, and sets up the console as such a
 * file on descriptor 1. bindConsole fills the shared platform state from the locale and from what
 * descriptors 1 and 2 are; flushText then goes by that state to choose between converted text and
 * plain bytes. A failed write shows only in the I/O result, and the buffer is emptied all the
 * same.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/failure_numbers.h"
#include "platform/host/console_binding.h"
#include "platform/io_result.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"
#include "platform/terminal_text.h"
#include "platform/text_file.h"

namespace tarvex {

namespace {

bool namesUtf8(std::string name) {
    for (char& character : name) {
        if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    }
    return name.find("UTF-8") != std::string::npos || name.find("UTF8") != std::string::npos;
}

// The character set the locale names: LC_ALL, else LC_CTYPE, else LANG.
bool localeIsUtf8() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one with a value decides alone: LC_ALL=C
        // beside LANG=en_US.UTF-8 gives false.
        if (value != nullptr && *value != '\0') return namesUtf8(value);
    }
    return false;
}

std::string nameForMessages(const TextFile& file) {
    return file.isConsole ? "standard output" : file.name;
}

}  // namespace

TextFile& console() { return posix::platform.console; }

void flushText(TextFile& file) {
    if (file.state != TextFileState::writing) return;
    std::string_view bytes(file.buffer.data(), file.buffer.size());
    std::string shown;
    // Redirected output gets the buffer's bytes unchanged. `shown` is declared outside the block
    // because `bytes` views it until the last write.
    if (file.isConsole && posix::platform.consoleOnTerminal) {
        shown = shownOnTerminal(bytes, file.consoleInUtf8);
        bytes = shown;
    }
    if (!file.isConsole && !bytes.empty()) {
        if (const int injected = posix::faultPoint()) {
            posix::setIoResultFromErrno(injected, "write to", nameForMessages(file), file.hostPath);
            file.buffer.clear();
            return;
        }
        posix::noteWritten(static_cast<int>(file.handle));
    }
    std::size_t written = 0;
    // A write may take fewer bytes than offered: if 60 of 100 go out, the next round offers the
    // other 40.
    while (written < bytes.size()) {
        const ssize_t count = ::write(static_cast<int>(file.handle), bytes.data() + written,
                                      bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            posix::setIoResultFromErrno(errno, "write to", nameForMessages(file), file.hostPath);
            break;
        }
        // Without this exit a count of zero would repeat the loop forever.
        if (count == 0) {
            setIoResult({incompleteWrite, "write to", nameForMessages(file), file.hostPath, ""});
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    // An empty or failed flush leaves lineByLine as it was.
    if (file.isConsole && !bytes.empty() && written == bytes.size() && !posix::platform.consoleOnTerminal) {
        file.lineByLine = false;
    }
    file.buffer.clear();
}

namespace host {

void bindConsole() {
    using posix::platform;
    platform.console = TextFile{.state = TextFileState::writing, .handle = 1, .isConsole = true};
    platform.console.consoleInUtf8 = localeIsUtf8();
    platform.consoleOnTerminal = ::isatty(1) == 1;
    platform.errorOnTerminal = ::isatty(2) == 1;
}

}  // namespace host

}  // namespace tarvex
