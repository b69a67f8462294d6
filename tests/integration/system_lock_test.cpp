// Two runs on one system directory never overlap: while a run works on it,
// a second run, however its MERROW names the directory, stops with its
// message before it touches anything, and the first run ends as it would
// have alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "support/open_hold.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

const std::vector<std::string> firstArguments = {"TIC", "C:\\TICS\\TIC.CFG", "RENUMBER", "SORT:N"};

void prepare(Scratch& scratch) {
    const std::vector<std::string> records = {
        areaRecord({.name = "Beta", .number = 4, .downloadPath = "C:\\FILES\\BETA\\", .fillReserved = true}),
        areaRecord({.name = "Alpha", .number = 9, .downloadPath = "C:\\FILES\\ALPHA\\", .fillReserved = true})};
    scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));
    scratch.write("c/BBS/SYSFILE.IDX", indexFile(records));
    scratch.write("c/BBS/SYSFILE._DA", "an older back-up");
    scratch.write("c/TICS/TIC.CFG", "AREA C:\\FILES\\GAMMA GAMMA\r\nAREA C:\\FILES\\DELTA DELTA\r\n");
    scratch.makeDirs("c/BBS2");
}

std::string busyOutput(const std::string& systemDir) {
    return bannerBytes() + crlf({" * Another tarvex is working on MERROW (" + systemDir + ")"});
}

TEST(SystemLock, SecondRunStopsUntouchedWhileTheFirstRunsAndTheFirstEndsAsAlone) {
    Scratch alone;
    prepare(alone);
    const RunResult aloneResult = alone.run(firstArguments);
    ASSERT_EQ(aloneResult.exitCode, 0) << aloneResult.out << aloneResult.err;

    Scratch scratch;
    prepare(scratch);
    std::filesystem::create_directory_symlink("BBS", scratch.host("c/BBSLINK"));
    OpenHold hold(scratch.host("c/TICS"), "TIC.CFG");
    if (!hold.available()) GTEST_SKIP() << "fanotify needs root";
    // The first run is held when it opens the TIC file: its rebuild pass has
    // moved the database to the back-ups and written it anew.
    auto first = std::async(std::launch::async, [&] { return scratch.run(firstArguments); });
    ASSERT_TRUE(hold.waitUntilHeld(std::chrono::seconds(30)));
    const auto whileHeld = filesIn(scratch);
    ASSERT_EQ(whileHeld.count("SYSFILE._DA"), 1u);

    struct Second {
        std::string merrow;
        std::map<std::string, std::string> env;
        std::string systemDir;
    };
    const std::vector<Second> seconds = {
        {"C:\\BBS", {}, "C:\\BBS\\"},
        {"c:\\bbs\\", {}, "c:\\bbs\\"},
        {"C:\\BBSLINK", {}, "C:\\BBSLINK\\"},
        {"D:\\BBS", {{"TARVEX_DRIVE_D", scratch.host("c")}}, "D:\\BBS\\"},
    };
    for (const Second& second : seconds) {
        RunOptions options;
        options.extraEnv = second.env;
        options.extraEnv["MERROW"] = second.merrow;
        const RunResult result = scratch.run(firstArguments, options);
        EXPECT_EQ(result.exitCode, 1) << second.merrow;
        EXPECT_EQ(result.out, busyOutput(second.systemDir));
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(filesIn(scratch) == whileHeld) << second.merrow;
    }
    // Another system directory is not held up.
    const RunResult elsewhere = scratch.run({"-"}, {.extraEnv = {{"MERROW", "C:\\BBS2"}}});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.out << elsewhere.err;

    hold.release();
    const RunResult firstResult = first.get();
    EXPECT_EQ(firstResult.exitCode, 0);
    EXPECT_EQ(firstResult.out, aloneResult.out);
    EXPECT_EQ(firstResult.err, aloneResult.err);
    EXPECT_TRUE(filesIn(scratch) == filesIn(alone));

    // The lock ends with its run.
    const RunResult after = scratch.run({"-"});
    EXPECT_EQ(after.exitCode, 0) << after.out << after.err;
}

// A system directory that can be entered but not opened cannot be locked:
// the failure stop, before anything in it is touched.
TEST(SystemLock, DirectoryThatCannotBeOpenedStopsTheRunUntouched) {
    Scratch scratch;
    prepare(scratch);
    namespace fs = std::filesystem;
    fs::permissions(scratch.host("c/BBS"), fs::perms::owner_all | fs::perms::group_write | fs::perms::group_exec |
                                               fs::perms::others_write | fs::perms::others_exec);
    const auto before = filesIn(scratch);
    const RunResult result = scratch.run(firstArguments, {.asUnprivilegedUser = true});
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.out, bannerBytes());
    EXPECT_EQ(result.err.rfind("Runtime error 005 at ", 0), 0u) << result.err;
    EXPECT_TRUE(filesIn(scratch) == before);
}

}  // namespace
}  // namespace tarvex::testing
