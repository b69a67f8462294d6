// The progress listing as the rebuild pass prints it: the corner that turns
// into a tee, the number in four columns, the padding to column 65.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listing.h"
#include "support/records.h"
#include "support/scratch.h"

namespace tarvex::testing {
namespace {

// The areas share one download path, which does no harm here: the runs give neither PURGE, HIDE
// nor DUPES, so each area is listed as Ok.
std::string area(const std::string& name, int number) {
    AreaFields fields;
    fields.name = name;
    fields.number = number;
    fields.downloadPath = "C:\\";
    return areaRecord(fields);
}

RunResult rebuild(Scratch& scratch, const std::vector<std::string>& records) {
    scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));
    return scratch.run({"-"});
}

const std::string backupLine = " * Creating back-up files...\r\n";

TEST(ProgressListing, OneLineHasACornerAndNoTee) {
    Scratch scratch;
    const RunResult result = rebuild(scratch, {area("Only", 7)});
    // Three blanks, corner and dash, four columns of number and " - " make 12 columns. "Only" and
    // its 48 blanks make 52 more, so the status starts at column 65.
    const std::string line = "   \xC0\xC4   7 - Only" + std::string(48, ' ') + "Ok\r\n";
    EXPECT_EQ(result.out, bannerBytes() + backupLine + line + " * Total of 1 Areas.\r\n");
}

TEST(ProgressListing, EveryLineButTheLastIsTurnedIntoATee) {
    Scratch scratch;
    const RunResult result = rebuild(scratch, {area("A", 1), area("B", 2), area("C", 3)});
    const std::string pad(51, ' ');
    // The carriage return goes back over the finished line and the tee lands on the corner in
    // column 4. It is sent once another area follows, so the last line keeps its corner.
    const std::string tee = "\r   \xC3\r\n";
    EXPECT_EQ(result.out, bannerBytes() + backupLine +
                              "   \xC0\xC4   1 - A" + pad + "Ok" + tee +
                              "   \xC0\xC4   2 - B" + pad + "Ok" + tee +
                              "   \xC0\xC4   3 - C" + pad + "Ok\r\n" +
                              " * Total of 3 Areas.\r\n");
}

TEST(ProgressListing, NamesArePaddedTo52ColumnsAndNumbersTakeTheRoomTheyNeed) {
    Scratch scratch;
    // Names of 51 and 52 characters stand on either side of the padding limit, and the longer ones
    // must come out uncut. The numbers reach both ends of a signed 16-bit value, where four
    // columns are too few.
    const std::vector<ListingLine> lines = {
        {7, std::string(51, 'a'), true, "Ok"},     {12345, std::string(52, 'b'), true, "Ok"},
        {-5, std::string(60, 'c'), true, "Ok"},    {-32768, "", true, "Ok"},
        {32767, std::string(69, 'e'), true, "Ok"},
    };
    std::vector<std::string> records;
    for (const ListingLine& line : lines) records.push_back(area(line.name, line.number));
    const RunResult result = rebuild(scratch, records);
    EXPECT_EQ(result.out, bannerBytes() + backupLine + listing(lines) + " * Total of 5 Areas.\r\n");
}

}  // namespace
}  // namespace tarvex::testing
