// Reading text files line by line: a CR or character 26 ends a line, the
// LF after a CR belongs to the line end, a lone LF is an ordinary
// character; character 26 ends the file.
#include <cstdint>

#include "platform/io_result.h"
#include "platform/run_end.h"
#include "platform/text_file.h"
#include "platform/text_input_buffer.h"

namespace tarvex {

namespace {

constexpr std::size_t lineMaximum = 255;
constexpr int carriageReturn = '\r';
constexpr int lineFeed = '\n';
constexpr int endOfFileMark = 26;
constexpr int physicalEnd = -1;

// The next byte, not taken; physicalEnd when there is none.
int peekByte(TextFile& file) {
    if (file.bufferPosition >= file.bufferFill && !refillTextBuffer(file)) return physicalEnd;
    return static_cast<unsigned char>(file.buffer[file.bufferPosition]);
}

bool isOpenForReading(const TextFile& file) {
    if (file.state == TextFileState::reading) return true;
    const std::uint16_t number = file.state == TextFileState::closed ? fileNotOpen : fileNotOpenForInput;
    setIoResult({number, "read", file.name, file.hostPath, ""});
    return false;
}

// Past the rest of the line: up to and including its CR and one LF right
// after it; a character 26 stays.
void skipLineEnd(TextFile& file) {
    for (int next = peekByte(file); next != physicalEnd && next != endOfFileMark; next = peekByte(file)) {
        ++file.bufferPosition;
        if (next != carriageReturn) continue;
        if (peekByte(file) == lineFeed) ++file.bufferPosition;
        return;
    }
}

}  // namespace

std::string readLine(TextFile& file) {
    std::string line;
    if (!isOpenForReading(file)) return line;
    for (int next = peekByte(file); next != physicalEnd && next != carriageReturn && next != endOfFileMark &&
                                    line.size() < lineMaximum;
         next = peekByte(file)) {
        line += static_cast<char>(next);
        ++file.bufferPosition;
    }
    skipLineEnd(file);
    return line;
}

bool atEndOfText(TextFile& file) {
    if (!isOpenForReading(file)) return true;
    const int next = peekByte(file);
    return next == physicalEnd || next == endOfFileMark;
}

}  // namespace tarvex
