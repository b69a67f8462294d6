/*
 * Writes a notice to standard error with CR LF, converted from code page 437 for UTF-8 consoles.
 */
#include "platform/notices.h"

#include "platform/code_page_437.h"
#include "platform/posix/standard_error.h"
#include "platform/text_file.h"

namespace tarvex {

void writeNotice(const std::string& text) {
    const std::string line = text + "\r\n";
    posix::writeToStandardError(console().consoleInUtf8 ? utf8FromCp437(line) : line);
}

}  // namespace tarvex
