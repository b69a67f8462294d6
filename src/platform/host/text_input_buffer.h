#pragma once
// Inside the platform layer: how the portable line reading gets more bytes
// of a text file from the platform.
#include "platform/text_file.h"

namespace tarvex {

// Bytes held in the buffer of a text file open for reading.
inline constexpr std::size_t textBufferSize = 16384;

// Replaces the buffer's bytes with the next ones of the file; false at the
// physical end (or on a failure, which is left pending).
bool refillTextBuffer(TextFile& file);

// A file just bound: nothing read from it yet.
void startTextBuffer(TextFile& file);

// A file closed: its buffer given back.
void releaseTextBuffer(TextFile& file);

}  // namespace tarvex
