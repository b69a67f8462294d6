/*
 * Puts a console line out piece by piece, with the line end last and one result check for the
 * whole line.
 */
#include "shared/console_lines.h"

#include "platform/io_result.h"
#include "platform/text_file.h"

namespace tarvex {

void printLine(const std::string& text) {
    writeText(console(), text);
    endLine(console());
    checkIoResult();
}

void printCountLine(const std::string& before, std::int64_t value, const std::string& after) {
    writeText(console(), before);
    // Nothing is put between the pieces, so `before` and `after` bring their own blanks.
    writeNumber(console(), static_cast<long>(value));
    writeText(console(), after);
    endLine(console());
    checkIoResult();
}

}  // namespace tarvex
