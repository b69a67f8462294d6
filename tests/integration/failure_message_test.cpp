// The plain words of the failure stop as a sysop meets them: what failed,
// on which DOS path and host path, why, and what to do about it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/records.h"
#include "support/scratch.h"
#include "support/stopped_run.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

// The location differs from build to build; the rest is byte for byte.
std::string withLocationMasked(const std::string& text) {
    return std::regex_replace(text, std::regex("^(Runtime error [0-9]{3} at )[0-9A-F]{8}\\."), "$1XXXXXXXX.");
}


class FailureMessage : public ::testing::Test {
protected:
    Scratch scratch;
};

TEST_F(FailureMessage, ASystemDirectoryThatMayNotBeWrittenNamesThePermissions) {
    fs::permissions(scratch.host("c/BBS"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
    const RunResult result = scratch.run({"-"}, {.asUnprivilegedUser = true});
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(withLocationMasked(result.err),
              "Runtime error 005 at XXXXXXXX.\r\n"
              "tarvex could not create C:\\BBS\\SYSFILE.NID (host path " +
                  scratch.host("c/BBS/SYSFILE.NID") +
                  "): Permission denied; check the permissions along the host path\r\n");
    EXPECT_EQ(scratch.list("c/BBS"), std::vector<std::string>{});
}

TEST_F(FailureMessage, AFileOverTheSizeLimitNamesTheLimit) {
    const std::string record = areaRecord({.name = "Alpha", .number = 1, .downloadPath = "C:\\"});
    scratch.write("c/BBS/SYSFILE.DAT", areaFile({record, record}));
    scratch.write("c/BBS/SYSFILE.IDX", indexFile({record, record}));
    const RunResult result = scratch.run({"-", "-Q"}, {.fileSizeLimit = 1000});
    EXPECT_EQ(result.exitCode, 101);
    EXPECT_EQ(withLocationMasked(result.err),
              "Runtime error 101 at XXXXXXXX.\r\n"
              "tarvex could not write C:\\BBS\\SysFile.NDa (host path " +
                  scratch.host("c/BBS/SYSFILE.NDA") +
                  "): File too large; raise the file size limit (ulimit -f)\r\n" + restoredLine);
}

}  // namespace
}  // namespace tarvex::testing
