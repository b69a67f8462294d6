/*
 * Writes a whole string to standard error, passed through shownOnTerminal first when
 * platform.errorOnTerminal is set.
 */
#include "platform/posix/standard_error.h"

#include <unistd.h>

#include <cerrno>

#include "platform/posix/platform_state.h"
#include "platform/terminal_text.h"
#include "platform/text_file.h"

namespace tarvex::posix {

void writeToStandardError(const std::string& text) {
    const std::string shown = platform.errorOnTerminal ? shownOnTerminal(text, console().consoleInUtf8) : text;
    std::size_t written = 0;
    while (written < shown.size()) {
        const ssize_t count = ::write(STDERR_FILENO, shown.data() + written, shown.size() - written);
        // An interrupted call wrote nothing and is repeated; a short write goes on from `written`.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace tarvex::posix
