// A file that the run itself makes is there for the rest of the run: the
// scan lists directories once and goes on using what it listed, so a list
// generated into a directory that the scan reaches later must be found
// there.
#include <gtest/gtest.h>

#include "support/creation_output.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

TEST(MadeListFound, AListGeneratedIntoADirectoryScannedLaterIsItsList) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/A/ZIP.EXE", "z");
    scratch.makeDirs("d/L");
    const RunResult result = scratch.run({"D:\\", "CREATEFBBS", "D:\\L", "LOOK", "FILES.*"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\r\n" +
                              newAreaListing({{1, "A"}, {2, "L"}}) + " * Total of 2 new Areas.\r\n");
    EXPECT_EQ(scratch.list("d/L"), std::vector<std::string>{"FILES.1"});
    EXPECT_EQ(scratch.read("d/L/FILES.1"), "ZIP.EXE\r\n");
    const std::string generated =
        areaRecord({.name = "A", .number = 1, .downloadPath = "D:\\A\\", .fileListPath = "D:\\L\\FILES.1"});
    const std::string found =
        areaRecord({.name = "L", .number = 2, .downloadPath = "D:\\L\\", .fileListPath = "D:\\L\\FILES.1"});
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), generated + found);
}

}  // namespace
}  // namespace tarvex::testing
