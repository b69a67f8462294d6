#pragma once
// Line-oriented text files: the console, the files the program reads line
// by line (tarvex.cfg, the TIC file, Descript.Ion) and the lists it writes.
// Every operation leaves a failure in the pending I/O result.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

enum class TextFileState { closed, reading, writing };

struct TextFile {
    std::string name;          // the DOS name it was opened under
    std::string hostPath;      // where that name led on the host
    TextFileState state = TextFileState::closed;
    std::intptr_t handle = -1; // the platform's handle
    bool isConsole = false;
    bool consoleInUtf8 = false;  // bytes 128..255 go out as UTF-8
    bool lineByLine = true;      // the console is written out at every line end (else when its buffer fills)
    std::vector<char> buffer;
    std::size_t bufferPosition = 0;  // reading: next byte; writing: unused
    std::size_t bufferFill = 0;      // reading: bytes held
    bool atPhysicalEnd = false;      // reading: nothing more on disk
};

// The console: standard output, open for writing for the whole run.
TextFile& console();

// Opens an existing file for reading (read-only).
void openText(TextFile& file, const std::string& name);
// Creates the file empty, replacing one of that name.
void createText(TextFile& file, const std::string& name);
// The next line without its line end (CR LF, CR, a lone LF or character 26
// ends a line), at most 255 characters, into `line` (whose storage a caller
// reading many lines keeps); the rest of a longer line is skipped.
void readLine(TextFile& file, std::string& line);
// True at the physical end or when the next character is 26.
bool atEndOfText(TextFile& file);
// Writes out what is buffered and closes.
void closeText(TextFile& file);

// `text` preceded by `width` minus its length blanks, when that is more.
std::string alignedRight(const std::string& text, int width);
// The same written out.
void writeText(TextFile& file, std::string_view text, int width = 0);
// A signed decimal number right-aligned in `width`.
void writeNumber(TextFile& file, long value, int width = 0);
void writeChar(TextFile& file, char character);
// CR LF.
void endLine(TextFile& file);
// Writes out what is buffered without closing.
void flushText(TextFile& file);

}  // namespace tarvex
