#pragma once
// The program's notices on standard error: a line of its own form, " * "
// and the text, for what a run passes over or does otherwise than asked
// (a link out of the drive, a list given a name of its own). Standard
// output stays as the listing gives it.
#include <string>

namespace tarvex {

// Writes `text` (code page 437, as the console's texts) and CR LF to
// standard error; a failed write is passed over.
void writeNotice(const std::string& text);

}  // namespace tarvex
