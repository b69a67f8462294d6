/*
 * Writes a notice with its CR LF to standard error on Windows.
 */
#include "platform/notice_line.h"

#include "platform/console_win32.h"

namespace tarvex {

void writeNoticeLine(const std::string& text) { win32::writeToStandardError(text + "\r\n"); }

}  // namespace tarvex
