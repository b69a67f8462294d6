/*
 * Reads a line in two checked steps, the end test first; at the end `line` keeps its old text.
 */
#include "shared/text_lines.h"

#include "platform/io_result.h"
#include "platform/text_file.h"

namespace tarvex {

bool readNextLine(TextFile& file, std::string& line) {
    const bool atEnd = atEndOfText(file);
    checkIoResult();
    if (atEnd) return false;
    readLine(file, line);
    checkIoResult();
    // A line that begins with a NUL comes back empty, but still true.
    if (const std::size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
    return true;
}

}  // namespace tarvex
