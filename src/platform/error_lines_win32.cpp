/*
 * Flushes the console's text, then writes the line, adding its CR LF here.
 */
#include "platform/error_lines.h"

#include "platform/console_win32.h"
#include "platform/text_file.h"

namespace tarvex {

void printErrorLine(const std::string& text) {
    flushText(console());
    win32::writeToStandardError(text + "\r\n");
}

}  // namespace tarvex
