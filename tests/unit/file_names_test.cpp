/*
 * Renames and erases files through DOS paths and checks the outcome on the host. A case builds
 * host entries under c/, calls renameFile or eraseFile, reads the error code with takeIoResult and
 * then looks at the directory itself, because a right code alone would not show a lost or misnamed
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform_layer_fixture.h"
#include "platform/file_names.h"
#include "platform/io_result.h"

namespace tarvex {
namespace {

using FileNames = testing::PlatformLayer;
using Names = std::vector<std::string>;

TEST_F(FileNames, RenameGivesTheNewNameInUpperCase) {
    write("c/SysFile.Dat", "areas");
    renameFile("C:\\SysFile.Dat", "C:\\SysFile._Da");
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(list("c"), Names{"SYSFILE._DA"});
    EXPECT_EQ(read("c/SYSFILE._DA"), "areas");
}

TEST_F(FileNames, RenameNeverReplacesAFileAlsoNotOneInAnotherCase) {
    write("c/SysFile.Dat", "areas");
    // On a case-sensitive host the second name is a different file from the target, so the refusal
    // has to come from a case-blind look at the directory.
    for (const char* existing : {"SYSFILE._DA", "sysfile._da"}) {
        write(std::string("c/") + existing, "backup");
        renameFile("SYSFILE.DAT", "SysFile._Da");
        EXPECT_EQ(takeIoResult(), 5) << existing;
        // The two names sort differently: SYSFILE._DA comes before SysFile.Dat, sysfile._da after
        // it.
        Names expected{existing, "SysFile.Dat"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(list("c"), expected) << existing;
        EXPECT_EQ(read(std::string("c/") + existing), "backup");
        EXPECT_EQ(read("c/SysFile.Dat"), "areas");
        // Otherwise the next round would start with both variants present.
        ASSERT_EQ(::unlink(host(std::string("c/") + existing).c_str()), 0);
    }
}

TEST_F(FileNames, RenameAndEraseReportWhatIsMissing) {
    makeDir("c/dir");
    // The DOS codes are 2 for a missing file, 3 for a missing directory and 5 for access denied,
    // which also answers an attempt to erase a directory.
    renameFile("MISSING.DAT", "OTHER.DAT");
    EXPECT_EQ(takeIoResult(), 2);
    renameFile("NODIR\\MISSING.DAT", "NODIR\\OTHER.DAT");
    EXPECT_EQ(takeIoResult(), 3);
    eraseFile("MISSING.DAT");
    EXPECT_EQ(takeIoResult(), 2);
    eraseFile("DIR");
    EXPECT_EQ(takeIoResult(), 5);
    EXPECT_TRUE(exists("c/dir"));
}

TEST_F(FileNames, EraseFindsTheFileByItsDosName) {
    write("c/_llst_.tmp", "x");
    write("c/keep", "x");
    eraseFile("C:\\_LLST_.Tmp");
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(list("c"), Names{"keep"});
}

TEST_F(FileNames, ForAnOrdinaryUserAWriteProtectedDirectoryRefusesWith5) {
    makeDir("c/bbs");
    write("c/bbs/SysFile.Dat", "areas");
    ::chmod(host("c/bbs").c_str(), 0555);
    // Root ignores the mode bits, so the calls run as an ordinary user. The child reports by text
    // because a failed expectation there would not reach this process.
    const std::string report = testing::runInChild(
        [] {
            eraseFile("BBS\\SYSFILE.DAT");
            if (const int failure = takeIoResult(); failure != 5) return "erase gave " + std::to_string(failure);
            renameFile("BBS\\SYSFILE.DAT", "BBS\\SYSFILE._DA");
            if (const int failure = takeIoResult(); failure != 5) return "rename gave " + std::to_string(failure);
            return std::string();
        },
        true);
    EXPECT_EQ(report, "");
    EXPECT_EQ(list("c/bbs"), Names{"SysFile.Dat"});
}

}  // namespace
}  // namespace tarvex
