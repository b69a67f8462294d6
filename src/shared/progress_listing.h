#pragma once
// The progress listing: one line per area drawn as the branches of a tree.
// Each line is printed with a corner and turned into a tee (carriage return,
// three blanks, tee) when the next line follows. Quiet mode silences it.
#include <cstdint>
#include <string_view>

namespace tarvex {

struct RunState;

void startListing(RunState& run);
// Closes the previous line, if any, and writes "   └─", the number in a
// field of 4, " - " and the name; padded fills the name to 52 columns.
void listItem(RunState& run, std::int32_t areaNumber, std::string_view name, bool padded);
// A status word behind the open line.
void listStatus(RunState& run, std::string_view word);
// Ends the last line; a listItem after it starts a new tree.
void endListing(RunState& run);
// Ends the open line of a listing, if one is open, so that a message can
// follow on a line of its own.
void endOpenListingLine(RunState& run);

}  // namespace tarvex
