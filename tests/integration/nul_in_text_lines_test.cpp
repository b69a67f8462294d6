// A NUL inside a line of tarvex.cfg or of the TIC file ends that line: what
// the program keeps of a line ends up in a record field, whose text ends at
// the first NUL, so a path taken from the line is the path the record
// holds, with its backslash. (Found by the fuzz target of the TIC file.)
#include <gtest/gtest.h>

#include <string>

#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

using namespace std::string_literals;

TEST(NulInTextLines, AreaPathEndsAtTheNulWithItsBackslash) {
    Scratch scratch;
    scratch.write("c/WORK/TIC.CFG", "AREA C:\\FILES\\UTIL\0JUNK TAG\r\nAREA C:\\FILES\\UTIL\\ AGAIN\r\n"s);
    const RunResult result = scratch.run({"TIC", "TIC.CFG"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The second line names the same directory: no second area.
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaRecord({.name = "Files Util ", .number = 1, .downloadPath = "C:\\FILES\\UTIL\\"}));
}

TEST(NulInTextLines, UploadDirectoryEndsAtTheNulAndIsCheckedAsStored) {
    Scratch scratch;
    scratch.makeDirs("c/UP");
    scratch.write("c/SCAN/FILES.BBS", "");
    scratch.write("c/TARVEX/tarvex.cfg", "UPLOAD C:\\UP\0JUNK\r\nLEV 64\0\r\n"s);
    const RunResult result = scratch.run({"C:\\SCAN"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaRecord({.name = "Scan",
                                                               .number = 1,
                                                               .uploadPath = "C:\\UP\\",
                                                               .downloadPath = "C:\\SCAN\\",
                                                               .accessLevel = 64}));
}

}  // namespace
}  // namespace tarvex::testing
