#pragma once
// The three forms of the lister's output: one line per area for people,
// CSV and JSON for scripts.
#include <string>

#include "areadb/listed_area.h"

namespace tarvex {

enum class ListForm { text, csv, json };

// What comes before the first area (the CSV header, the JSON array's
// bracket), each line with its CR LF; empty for the text form.
std::string listStart(ListForm form);

// The area's line with its CR LF. The text form is in code page 437, as
// the console takes it; CSV and JSON are in UTF-8. `first` is true for the
// first area of the list.
std::string listLine(ListForm form, const ListedArea& area, bool first);

// What comes after the last area.
std::string listEnd(ListForm form);

}  // namespace tarvex
