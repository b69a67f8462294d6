#pragma once
// Reading a text file line by line, every failure a stop.
#include <string>

namespace tarvex {

struct TextFile;

// The next line into `line`; false at the end of the file. A NUL ends the
// line: whatever the program keeps of a line ends up in a record field,
// whose text ends at the first NUL, so the line is taken as that text
// (an AREA path, an UPLOAD directory then is what the record holds).
bool readNextLine(TextFile& file, std::string& line);

}  // namespace tarvex
