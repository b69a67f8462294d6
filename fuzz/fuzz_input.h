#pragma once
// What the fuzz targets share: the input as the lines of a text file, read
// by the program's own line reader, and the check of a property.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/text_input_buffer.h"
#include "platform/io_result.h"
#include "platform/text_file.h"
#include "shared/text_lines.h"

namespace tarvex::fuzz {

// Stops the fuzzer on a property that does not hold.
inline void require(bool holds) {
    if (!holds) __builtin_trap();
}

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The lines of a text file whose bytes are `bytes`, read as the program
// reads tarvex.cfg, the TIC file and Descript.Ion (readNextLine, through
// the platform's buffer and its refills from the file), and checked as
// the reader promises them: at most 255 characters, no CR, no character
// 26, no NUL. The first two bytes of the input say where in the rest the
// first refill of the buffer falls (0: none before the end of the buffer);
// a line of padding in front of the rest, not returned, puts it there.
inline std::vector<std::string> linesOf(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return {};
    const std::size_t boundary = (data[0] | data[1] << 8) % textBufferSize;
    const std::size_t padding = boundary == 0 ? 0 : textBufferSize - boundary;
    std::string bytes = padding >= 2 ? std::string(padding - 2, 'x') + "\r\n" : std::string();
    bytes.append(reinterpret_cast<const char*>(data) + 2, size - 2);

    const int fd = ::memfd_create("fuzz", MFD_CLOEXEC);
    require(fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    require(::lseek(fd, 0, SEEK_SET) == 0);
    TextFile file;
    file.name = "FUZZ.TXT";
    file.state = TextFileState::reading;
    file.handle = fd;

    std::vector<std::string> lines;
    std::string line;
    while (readNextLine(file, line)) {
        require(line.size() <= 255);
        require(line.find_first_of(std::string("\r\x1a\0", 3)) == std::string::npos);
        require(lines.size() <= bytes.size());  // every line takes at least one byte
        lines.push_back(line);
    }
    closeText(file);
    require(takeIoResult() == 0);
    if (padding >= 2) lines.erase(lines.begin());
    return lines;
}

}  // namespace tarvex::fuzz
