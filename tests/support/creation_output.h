#pragma once
// Console bytes around the creation of new areas: the listing of new
// areas (not padded, no status word) and the output of a rebuild pass that
// keeps every area visible.
#include <string>
#include <vector>

namespace tarvex::testing {

struct ListedArea {
    int number = 0;
    std::string name;
};

// Empty for no areas; otherwise the listing closed by its end of line.
std::string newAreaListing(const std::vector<ListedArea>& areas);

// The back-up line, one padded line with "Ok" per area, the total.
std::string rebuildOutput(const std::vector<ListedArea>& areas);

}  // namespace tarvex::testing
