/*
 * Sends a notice to standard error, ended by CR LF.
 */
#include "platform/notices.h"

#include "platform/windows/console.h"

namespace tarvex {

void writeNotice(const std::string& text) { win32::writeToStandardError(text + "\r\n"); }

}  // namespace tarvex
