#pragma once
// Reading a text file line by line, every failure a stop.
#include <string>

namespace tarvex {

struct TextFile;

// The next line into `line`; false at the end of the file.
bool readNextLine(TextFile& file, std::string& line);

}  // namespace tarvex
