/*
 * Builds the expected listing, joining the open lines from listingLine with the closing bytes.
 */
#include "support/listing.h"

namespace tarvex::testing {

std::string listingLine(const ListingLine& line) {
    std::string number = std::to_string(line.number);
    // Right-aligned: 7 becomes three blanks and "7", while 12345 keeps its five digits.
    if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
    std::string text = "   \xC0\xC4" + number + " - " + line.name;
    if (line.padded && line.name.size() < 52) text.append(52 - line.name.size(), ' ');
    return text + line.status;
}

std::string listing(const std::vector<ListingLine>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r   \xC3\r\n";
        text += listingLine(lines[i]);
    }
    // An empty list still gives this line end.
    return text + "\r\n";
}

}  // namespace tarvex::testing
