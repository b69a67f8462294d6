/*
 * Builds the output expected for new areas and for a rebuild from numbers and names, leaving the
 * line format to listing.
 */
#include "support/creation_output.h"

#include "support/listing.h"

namespace tarvex::testing {

std::string newAreaListing(const std::vector<ListedArea>& areas) {
    std::vector<ListingLine> lines;
    for (const ListedArea& area : areas) lines.push_back({area.number, area.name, false, ""});
    // Without areas the result is empty and listing is not called.
    return lines.empty() ? std::string() : listing(lines);
}

std::string rebuildOutput(const std::vector<ListedArea>& areas) {
    std::vector<ListingLine> lines;
    for (const ListedArea& area : areas) lines.push_back({area.number, area.name, true, "Ok"});
    return " * Creating back-up files...\r\n" + listing(lines) + " * Total of " + std::to_string(areas.size()) +
           " Areas.\r\n";
}

}  // namespace tarvex::testing
