// Writing to the console and to text files: the texts are gathered in the
// file's buffer; the console's buffer goes out at every line end (where the
// platform says so) and when it is full, a file's when it is full or closed.
#include <string>
#include <string_view>

#include "platform/code_page_437.h"
#include "platform/failure_numbers.h"
#include "platform/interruption.h"
#include "platform/io_result.h"
#include "platform/run_end.h"
#include "platform/text_file.h"

namespace tarvex {

namespace {

constexpr std::size_t fileBufferLimit = 4096;

bool isOpenForWriting(const TextFile& file) {
    if (file.state == TextFileState::writing) return true;
    const std::uint16_t number = file.state == TextFileState::closed ? fileNotOpen : fileNotOpenForOutput;
    setIoResult({number, "write to", file.name, file.hostPath, ""});
    return false;
}

void put(TextFile& file, std::string_view bytes) {
    if (file.isConsole) stopIfInterrupted();
    if (!isOpenForWriting(file)) return;
    if (file.isConsole && file.consoleInUtf8) {
        const std::string converted = utf8FromCp437(bytes);
        file.buffer.insert(file.buffer.end(), converted.begin(), converted.end());
    } else {
        file.buffer.insert(file.buffer.end(), bytes.begin(), bytes.end());
    }
    if (file.buffer.size() >= fileBufferLimit) flushText(file);
}

}  // namespace

std::string alignedRight(const std::string& text, int width) {
    const auto length = static_cast<long>(text.size());
    if (width <= length) return text;
    return std::string(static_cast<std::size_t>(width - length), ' ') + text;
}

void writeText(TextFile& file, std::string_view text, int width) {
    if (width <= static_cast<long>(text.size())) {
        put(file, text);
    } else {
        put(file, alignedRight(std::string(text), width));
    }
}

void writeNumber(TextFile& file, long value, int width) { put(file, alignedRight(std::to_string(value), width)); }

void writeChar(TextFile& file, char character) { put(file, std::string_view(&character, 1)); }

void endLine(TextFile& file) {
    put(file, "\r\n");
    if (file.isConsole && file.lineByLine) flushText(file);
}

}  // namespace tarvex
