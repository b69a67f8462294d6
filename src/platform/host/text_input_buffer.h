#pragma once
// Inside the platform layer: what the portable text files ask of the host:
// more bytes for the line reading, and the close of the host's file.
#include "platform/text_file.h"

namespace tarvex {

// Bytes held in the buffer of a text file open for reading.
inline constexpr std::size_t textBufferSize = 16384;

// Replaces the buffer's bytes with the next ones of the file; false at the
// physical end (or on a failure, which is left pending).
bool refillTextBuffer(TextFile& file);

// A file just bound: nothing read from it yet.
void startTextBuffer(TextFile& file);

namespace host {

// Closes the host's file of `file` (open, not the console); a failure is
// left pending for "close".
void closeTextHandle(TextFile& file);

}  // namespace host

}  // namespace tarvex
