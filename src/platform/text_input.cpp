// Reading text files line by line: CR LF, a CR or a lone LF ends a line
// (files saved by DOS, old Mac and Linux editors alike); character 26 ends
// the line and the file.
#include <algorithm>
#include <cstdint>

#include "platform/failure_numbers.h"
#include "platform/host/text_input_buffer.h"
#include "platform/io_result.h"
#include "platform/run_end.h"
#include "platform/text_file.h"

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
// after it, or its lone LF; a character 26 stays.
void skipLineEnd(TextFile& file) {
    for (int next = peekByte(file); next != physicalEnd && next != endOfFileMark; next = peekByte(file)) {
        ++file.bufferPosition;
        if (next == lineFeed) return;
        if (next != carriageReturn) continue;
        if (peekByte(file) == lineFeed) ++file.bufferPosition;
        return;
    }
}

bool endsLine(char character) {
    return character == carriageReturn || character == lineFeed || character == endOfFileMark;
}

// A file closed: its buffer given back.
void releaseTextBuffer(TextFile& file) {
    file.buffer.clear();
    file.buffer.shrink_to_fit();
    file.bufferPosition = 0;
    file.bufferFill = 0;
}

}  // namespace

// The line is taken from the buffer a run of bytes at a time.
void readLine(TextFile& file, std::string& line) {
    line.clear();
    if (!isOpenForReading(file)) return;
    while (line.size() < lineMaximum && peekByte(file) != physicalEnd) {
        // Pointers, not iterators: append from iterators builds a temporary string.
        const char* start = file.buffer.data() + file.bufferPosition;
        const std::size_t room = std::min(file.bufferFill - file.bufferPosition, lineMaximum - line.size());
        const char* end = std::find_if(start, start + room, endsLine);
        line.append(start, static_cast<std::size_t>(end - start));
        file.bufferPosition += static_cast<std::size_t>(end - start);
        if (end != start + room) break;  // at the line's end
    }
    skipLineEnd(file);
}

void startTextBuffer(TextFile& file) {
    file.buffer.clear();
    file.bufferPosition = 0;
    file.bufferFill = 0;
    file.atPhysicalEnd = false;
}

void closeText(TextFile& file) {
    if (file.state == TextFileState::closed) {
        setIoResult({fileNotOpen, "close", file.name, file.hostPath, ""});
        return;
    }
    if (file.state == TextFileState::writing) flushText(file);
    if (file.isConsole) return;
    host::closeTextHandle(file);
    file.handle = -1;
    file.state = TextFileState::closed;
    releaseTextBuffer(file);
}

bool atEndOfText(TextFile& file) {
    if (!isOpenForReading(file)) return true;
    const int next = peekByte(file);
    return next == physicalEnd || next == endOfFileMark;
}

}  // namespace tarvex
