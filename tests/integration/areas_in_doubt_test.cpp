// PURGE and HIDE when the host cannot say that an area's directory is gone
// (a drive that is not there, a directory that may not be entered), and
// when its test fails outright (an I/O error, here injected by strace),
// also in the scan.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fault_sweep.h"
#include "support/listing.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"
#include "support/stopped_run.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

const std::string backupLine = " * Creating back-up files...\r\n";
const std::string strace = "/usr/bin/strace";

std::string area(const std::string& name, int number, const std::string& downloadPath,
                 std::uint8_t accessLevel = 176) {
    return areaRecord(existingArea(number, name, downloadPath, accessLevel));
}

std::string hidden(std::string record) {
    record[205] = static_cast<char>(192);
    return record;
}

void writeDatabase(const Scratch& scratch, const std::vector<std::string>& records) {
    scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));
    scratch.write("c/BBS/SYSFILE.IDX", indexFile(records));
}

void expectDatabase(const Scratch& scratch, const std::vector<std::string>& records) {
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE.DAT"), areaFile(records));
    EXPECT_EQ(scratch.read("c/BBS/SYSFILE.IDX"), indexFile(records));
}

// An area that stays, two on drive D (one of them hidden), one that is gone.
const std::vector<std::string> withDriveD = {
    area("Here", 1, "C:\\FILES\\A\\"), area("Game", 2, "D:\\GAMES\\"),
    area("Old", 3, "D:\\OLD\\", 192), area("Gone", 4, "C:\\GONE\\")};

struct MissingDriveCase {
    const char* what;
    bool mapped;  // TARVEX_DRIVE_D names a directory that does not exist
};

// Both areas on D: are kept as they are, whatever PURGE or HIDE would do
// to a missing directory, and the drive is named once.
TEST(AreasInDoubt, DriveThatIsNotThereKeepsItsAreasAndIsNamedOnce) {
    SKIP_ON_WINDOWS("the drives are TARVEX_DRIVE_ settings");
    for (const MissingDriveCase& c : {MissingDriveCase{"not mapped", false}, MissingDriveCase{"no directory", true}}) {
        for (const std::string command : {"PURGE", "HIDE"}) {
            SCOPED_TRACE(std::string(c.what) + " " + command);
            Scratch scratch;
            scratch.makeDirs("c/FILES/A");
            const std::string cdrom = scratch.host("cdrom");
            if (c.mapped) scratch.setEnv("TARVEX_DRIVE_D", cdrom);
            writeDatabase(scratch, withDriveD);

            const RunResult result = scratch.run({"-", command});
            EXPECT_EQ(result.exitCode, 0);
            const bool purge = command == "PURGE";
            EXPECT_EQ(result.out,
                      bannerBytes() + backupLine +
                          listing({{1, "Here", true, "Ok"}, {2, "Game", true, "Ok"}, {3, "Old", true, "Hide"},
                                   {4, "Gone", true, purge ? "Purge" : "Hide"}}) +
                          (purge ? crlf({" * Purged 1 Areas.", " * Hidden 1 Areas.", " * Total of 2 Areas."})
                                 : crlf({" * Hidden 2 Areas.", " * Total of 2 Areas."})));
            // A setting that names no directory is named at the start as well.
            const std::string mappedReason = "drive D: is not there (TARVEX_DRIVE_D=" + cdrom +
                                             " names no directory); set it to an existing directory\r\n";
            EXPECT_EQ(result.err,
                      c.mapped ? " * Drive setting unusable: " + mappedReason + " * Areas kept: " + mappedReason
                               : " * Areas kept: drive D: is not there; set TARVEX_DRIVE_D to its host directory\r\n");
            std::vector<std::string> kept(withDriveD.begin(), withDriveD.begin() + 3);
            if (!purge) kept.push_back(hidden(withDriveD[3]));
            expectDatabase(scratch, kept);
        }
    }
}

// A directory nobody may enter, and one below a directory nobody may
// search: each area is kept and named; the one that is gone is purged.
TEST(AreasInDoubt, DirectoryThatCannotBeEnteredKeepsItsArea) {
    SKIP_ON_WINDOWS("runs as the user nobody");
#ifndef _WIN32
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as nobody";
#endif
    Scratch scratch;
    scratch.makeDirs("c/FILES/SECRET");
    scratch.makeDirs("c/FILES/LOCKED/SUB");
    fs::permissions(scratch.host("c/FILES/SECRET"), fs::perms::owner_all);
    fs::permissions(scratch.host("c/FILES/LOCKED"), fs::perms::owner_all);
    fs::permissions(scratch.host("c/BBS"), fs::perms::all);
    const std::vector<std::string> before = {area("Secret", 1, "C:\\FILES\\SECRET\\"),
                                             area("Below", 2, "C:\\FILES\\LOCKED\\SUB\\"),
                                             area("Gone", 3, "C:\\FILES\\GONE\\")};
    writeDatabase(scratch, before);

    const RunResult result = scratch.run({"-", "PURGE"}, {.asUnprivilegedUser = true});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + backupLine +
                              listing({{1, "Secret", true, "Ok"}, {2, "Below", true, "Ok"}, {3, "Gone", true, "Purge"}}) +
                              crlf({" * Purged 1 Areas.", " * Total of 2 Areas."}));
    EXPECT_EQ(result.err, crlf({" * Area kept, its directory cannot be entered (C:\\FILES\\SECRET\\)",
                                " * Area kept, its directory cannot be entered (C:\\FILES\\LOCKED\\SUB\\)"}));
    expectDatabase(scratch, {before[0], before[1]});
}

// A run under strace, with every system call on `hostPath` (by that path
// or a descriptor opened on it) failing with EIO. The leak check of a
// sanitized build cannot work under a tracer.
RunOptions failingWithEio(const std::string& hostPath) {
    return {.extraEnv = {{"ASAN_OPTIONS", "detect_leaks=0"}},
            .tracer = {strace, "-f", "-qq", "-o", "/dev/null", "-P", hostPath, "-e", "inject=all:error=EIO"}};
}

bool straceWorks() {
    return ::access(strace.c_str(), X_OK) == 0 && std::system((strace + " -qq -o /dev/null /bin/true").c_str()) == 0;
}

void expectStoppedWithTheDatabaseRestored(const Scratch& scratch, const RunResult& result,
                                          const std::vector<std::string>& before) {
    expectStoppedAndRestored(result, 162);
    EXPECT_EQ(scratch.list("c/BBS"), (std::vector<std::string>{"SYSFILE.DAT", "SYSFILE.IDX"}));
    expectDatabase(scratch, before);
}

// The directory that cannot be listed might hold the area's directory: its
// absence is not known.
TEST(AreasInDoubt, IoErrorOnTheTestOfADirectoryStopsPurgeWithTheDatabaseRestored) {
    SKIP_ON_WINDOWS("strace");
    if (!straceWorks()) GTEST_SKIP() << "strace cannot trace here";
    Scratch scratch;
    scratch.makeDirs("c/FILES/A");
    scratch.makeDirs("c/FLAKY");
    const std::vector<std::string> before = {area("Here", 1, "C:\\FILES\\A\\"),
                                             area("Flaky", 2, "C:\\FLAKY\\B\\"), area("Gone", 3, "C:\\GONE\\")};
    writeDatabase(scratch, before);
    const RunResult result =
        scratch.run({"-", "PURGE"}, failingWithEio(scratch.host("c/FLAKY")));
    expectStoppedWithTheDatabaseRestored(scratch, result, before);
}

TEST(AreasInDoubt, IoErrorInTheScanStopsTheRunWithTheDatabaseRestored) {
    SKIP_ON_WINDOWS("strace");
    if (!straceWorks()) GTEST_SKIP() << "strace cannot trace here";
    for (const char* flaky : {"d/B", "d/B/SUB"}) {  // the change into it, the listing of its parent
        SCOPED_TRACE(flaky);
        Scratch scratch;
        scratch.addDrive('D', "d");
        scratch.write("d/A/FILES.BBS", "");
        scratch.write("d/B/SUB/FILES.BBS", "");
        const std::vector<std::string> before = {area("Old", 1, "C:\\")};
        writeDatabase(scratch, before);
        const RunResult result = scratch.run({"D:\\"}, failingWithEio(scratch.host(flaky)));
        expectStoppedWithTheDatabaseRestored(scratch, result, before);
    }
}

}  // namespace
}  // namespace tarvex::testing
