#pragma once
// The bytes of the progress listing, built here independently of the
// program: each line "   " corner horizontal, the number in 4 columns,
// " - ", the name (padded to 52 columns when asked) and a status word; every
// line but the last is closed by CR, "   ", tee, CR LF, the last by CR LF.
#include <string>
#include <vector>

namespace tarvex::testing {

struct ListingLine {
    int number = 0;
    std::string name;
    bool padded = true;
    std::string status;  // empty: none
};

// One line, open (without what closes it).
std::string listingLine(const ListingLine& line);
// The whole listing as captured, closed by its end of line.
std::string listing(const std::vector<ListingLine>& lines);

}  // namespace tarvex::testing
