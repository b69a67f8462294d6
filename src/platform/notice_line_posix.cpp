/*
 * Writes a notice straight to descriptor 2, in UTF-8 or code page 437 as the console is set.
 */
#include "platform/notice_line.h"

#include <unistd.h>

#include <cerrno>

#include "platform/code_page_437.h"
#include "platform/text_file.h"

namespace tarvex {

void writeNoticeLine(const std::string& text) {
    const std::string line = (console().consoleInUtf8 ? utf8FromCp437(text) : text) + "\r\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t count = ::write(2, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) continue;
        // Gives up silently, since a notice must not end the run.
        if (count <= 0) return;
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace tarvex
