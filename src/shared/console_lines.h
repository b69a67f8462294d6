#pragma once
// Whole lines on the console: the program's messages, headings and totals.
#include <cstdint>
#include <string>

namespace tarvex {

// The text and the line end; a failed write stops the run.
void printLine(const std::string& text);

// `before`, the number in as few characters as it needs, `after`: the form
// of every totals line (" * Total of 3 Areas.").
void printCountLine(const std::string& before, std::int64_t value, const std::string& after);

}  // namespace tarvex
