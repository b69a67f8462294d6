// Runs as an unprivileged user (nobody) that meet what it may not do: a
// system directory it cannot write, a SysFile.Dat it cannot rename, list
// directories it cannot write, a file list or Descript.Ion it cannot read,
// subdirectories it cannot enter or list. Each run either behaves as
// documented, exactly as a run on a tree without what it cannot touch, or
// ends with the failure stop and the database as it was; none hangs and
// none crashes.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/fault_sweep.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/text_match.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

constexpr int nobody = 65534;

std::string oldArea(int number) {
    return areaRecord(existingArea(number, "Old area " + std::to_string(number),
                                   "C:\\OLD\\A" + std::to_string(number) + "\\"));
}

// A database of two areas in a system directory everyone may write, and a
// drive D whose directories hold file lists, one directory none.
void buildTree(Scratch& scratch) {
    const std::vector<std::string> records = {oldArea(1), oldArea(2)};
    scratch.write("c/BBS/SysFile.Dat", areaFile(records));
    scratch.write("c/BBS/SysFile.Idx", indexFile(records));
    fs::permissions(scratch.host("c/BBS"), fs::perms::all);
    scratch.makeDirs("c/LISTS");
    fs::permissions(scratch.host("c/LISTS"), fs::perms::all);
    scratch.addDrive('D', "d");
    scratch.write("d/A/FILES.BBS", "a.zip  An archive\r\n");
    scratch.write("d/B/FILES.BBS", "b.zip  Another\r\n");
    scratch.write("d/C/FILES.BBS", "c.zip  A third\r\n");
    scratch.write("d/C/SUB/FILES.BBS", "s.zip  Below\r\n");
    scratch.write("d/NOLIST/X.ZIP", "x");
    scratch.write("d/Descript.Ion", "a  Described in the parent\r\n");
    scratch.write("c/WORK/TIC.CFG", "AREA C:\\FROMTIC tic_tag\r\n");
    scratch.write("c/TARVEX/tarvex.cfg", "LEV 32\r\n");
}

void withOldBackUps(Scratch& scratch) {
    scratch.write("c/BBS/SysFile._Da", "an old back-up");
    scratch.write("c/BBS/SysFile._Id", "an old index back-up");
}

void setMode(const Scratch& scratch, const std::string& relative, fs::perms mode) {
    fs::permissions(scratch.host(relative), mode);
}

RunResult runAsNobody(const Scratch& scratch, const std::vector<std::string>& arguments) {
    // A run still going after half a minute hangs: it is killed and shows as 128 + 9.
    return scratch.run(arguments, {.asUnprivilegedUser = true, .killAfterMs = 30000, .killSignal = SIGKILL});
}


// What nobody may not do, and the failure stop it ends with; the database
// is put back when the run had moved it aside.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(Scratch&)> deny;
    bool restores;  // the run had begun its new database
    const char* failedStep = "";  // what the failure stop says it could not do
};

void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

class RefusedAsNobody : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAsNobody, StopsWithAccessDeniedAndTheDatabaseAsItWas) {
    const RefusedCase& refused = GetParam();
    const FaultJob job{buildTree, refused.arguments, {"c/LISTS"}};
    const JobRun reference = faultFreeRun(job);
    ASSERT_EQ(reference.result.exitCode, 0) << reference.result.err;

    Scratch scratch;
    job.build(scratch);
    refused.deny(scratch);
    const Contents before = contentsOf(scratch, job);
    const RunResult result = runAsNobody(scratch, job.arguments);
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_TRUE(startsWith(result.err, "Runtime error 005 at ")) << result.err;
    const bool restoredLineWritten = result.err.find(restoredLine) != std::string::npos;
    EXPECT_EQ(restoredLineWritten, refused.restores) << result.err;
    EXPECT_NE(result.err.find(std::string("\r\ntarvex could not ") + refused.failedStep), std::string::npos)
        << result.err;
    expectDatabaseRestored(result, before, contentsOf(scratch, job), reference);
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, RefusedAsNobody,
    ::testing::Values(
        // Nothing can be erased or renamed: the run stops before it touches the database.
        RefusedCase{"SystemDirectoryThatCannotBeWritten", {"D:\\"},
                    [](Scratch& scratch) {
                        withOldBackUps(scratch);
                        setMode(scratch, "c/BBS", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                      fs::perms::others_read | fs::perms::others_exec);
                    },
                    false},
        // In a sticky directory nobody may rename its own SysFile.Idx but not
        // root's SysFile.Dat: the index is moved aside and put back.
        RefusedCase{"SysFileDatThatCannotBeRenamed", {"D:\\"},
                    [](Scratch& scratch) {
                        setMode(scratch, "c/BBS", fs::perms::all | fs::perms::sticky_bit);
                        ASSERT_EQ(::chown(scratch.host("c/BBS/SysFile.Idx").c_str(), nobody, nobody), 0);
                    },
                    true, "rename C:\\BBS\\SYSFILE.DAT to C:\\BBS\\SYSFILE._DA"},
        // The oldest back-up that a complete run could not erase, left for
        // the next run, and root's: the erase is named with its own reason.
        RefusedCase{"OldBackUpThatCannotBeErased", {"D:\\"},
                    [](Scratch& scratch) {
                        scratch.write("c/BBS/SysFile.XDa", "the oldest back-up, dropped");
                        setMode(scratch, "c/BBS", fs::perms::all | fs::perms::sticky_bit);
                    },
                    false, "erase C:\\BBS\\SYSFILE.XDA (host path "},
        RefusedCase{"CopyListDirectoryThatCannotBeWritten", {"D:\\", "COPYFBBS", "C:\\LISTS"},
                    [](Scratch& scratch) { setMode(scratch, "c/LISTS", fs::perms::owner_all | fs::perms::others_exec); },
                    true},
        RefusedCase{"CreateListDirectoryThatCannotBeWritten", {"D:\\", "CREATEFBBS", "C:\\LISTS"},
                    [](Scratch& scratch) { setMode(scratch, "c/LISTS", fs::perms::owner_all | fs::perms::others_exec); },
                    true}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

// What nobody may not read or enter, and the tree a run must behave as if
// it had instead: the directory search passes over a file it cannot read
// and a directory it cannot enter, a directory it cannot list shows as
// empty (each of these named first on standard error), a Descript.Ion it
// cannot open gives no description, a TIC file no import and a tarvex.cfg
// no settings.
struct UnreadableCase {
    const char* name;
    std::function<void(Scratch&)> deny;
    std::function<void(Scratch&)> likeWithout;
    std::string notice;  // what standard error names, besides what the run without it writes
    std::string noticeWithout = "";  // what the run without it writes in place of `notice`
    std::vector<std::string> moreArguments = {};
};

// A file that nobody may read, in a directory the scan lists.
void addUnreadableFile(Scratch& scratch) {
    scratch.write("d/NOLIST/SECRET.ZIP", "s");
    setMode(scratch, "d/NOLIST/SECRET.ZIP", fs::perms::owner_write);
}

void PrintTo(const UnreadableCase& unreadable, std::ostream* out) { *out << unreadable.name; }

class UnreadableAsNobody : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableAsNobody, RunsAsIfItWereNotThere) {
    const UnreadableCase& unreadable = GetParam();
    std::vector<std::string> arguments = {"D:\\", "TIC", "TIC.CFG", "COPYFBBS", "C:\\LISTS"};
    arguments.insert(arguments.end(), unreadable.moreArguments.begin(), unreadable.moreArguments.end());
    const FaultJob job{buildTree, arguments, {"c/LISTS"}};
    JobRun reference = faultFreeRun({[&unreadable](Scratch& scratch) {
                                               buildTree(scratch);
                                               unreadable.likeWithout(scratch);
                                           },
                                           arguments,
                                           {"c/LISTS"}});
    ASSERT_EQ(reference.result.exitCode, 0) << reference.result.err;

    Scratch scratch;
    job.build(scratch);
    unreadable.deny(scratch);
    JobRun run;
    run.result = runAsNobody(scratch, arguments);
    run.after = contentsOf(scratch, job);
    EXPECT_EQ(run.result.err.substr(0, unreadable.notice.size()), unreadable.notice);
    run.result.err.erase(0, unreadable.notice.size());
    EXPECT_EQ(reference.result.err.substr(0, unreadable.noticeWithout.size()), unreadable.noticeWithout);
    reference.result.err.erase(0, unreadable.noticeWithout.size());
    expectSameAs(run, reference);
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, UnreadableAsNobody,
    ::testing::Values(
        UnreadableCase{"FileList", [](Scratch& scratch) { setMode(scratch, "d/B/FILES.BBS", fs::perms::owner_write); },
                       [](Scratch& scratch) { scratch.remove("d/B/FILES.BBS"); },
                       " * Passed over, cannot be read (D:\\B\\FILES.BBS)\r\n"},
        UnreadableCase{"DescriptIon", [](Scratch& scratch) { setMode(scratch, "d/Descript.Ion", fs::perms::none); },
                       [](Scratch& scratch) { scratch.remove("d/Descript.Ion"); },
                       " * Passed over, cannot be read (D:\\DESCRIPT.ION)\r\n"},
        // The scan passes over a file it never reads without testing it.
        UnreadableCase{"FileTheScanDoesNotRead", addUnreadableFile, [](Scratch&) {}, ""},
        // A generated list would name it: it is tested, named and left out.
        UnreadableCase{"FileOfAGeneratedList", addUnreadableFile, [](Scratch&) {},
                       " * Passed over, cannot be read (D:\\NOLIST\\SECRET.ZIP)\r\n", "",
                       {"CREATEFBBS", "C:\\LISTS"}},
        UnreadableCase{"TicFile", [](Scratch& scratch) { setMode(scratch, "c/WORK/TIC.CFG", fs::perms::owner_write); },
                       [](Scratch& scratch) { scratch.remove("c/WORK/TIC.CFG"); },
                       " * No TIC import, the file cannot be opened: Permission denied; check the permissions along "
                       "the host path (TIC.CFG)\r\n",
                       " * No TIC import, no such file (TIC.CFG)\r\n"},
        UnreadableCase{"ConfigurationFile",
                       [](Scratch& scratch) { setMode(scratch, "c/TARVEX/tarvex.cfg", fs::perms::owner_write); },
                       [](Scratch& scratch) { scratch.remove("c/TARVEX/tarvex.cfg"); }, ""},
        UnreadableCase{"SubdirectoryThatCannotBeEntered",
                       [](Scratch& scratch) { setMode(scratch, "d/C", fs::perms::none); },
                       [](Scratch& scratch) { scratch.remove("d/C"); }, " * Passed over, cannot be entered (D:\\C)\r\n"},
        UnreadableCase{"SubdirectoryThatCanBeListedButNotEntered",
                       [](Scratch& scratch) {
                           setMode(scratch, "d/C", fs::perms::owner_all | fs::perms::others_read);
                       },
                       [](Scratch& scratch) { scratch.remove("d/C"); }, " * Passed over, cannot be entered (D:\\C)\r\n"},
        UnreadableCase{"SubdirectoryThatCanBeEnteredButNotListed",
                       [](Scratch& scratch) {
                           setMode(scratch, "d/C", fs::perms::owner_all | fs::perms::others_exec);
                       },
                       [](Scratch& scratch) {
                           scratch.remove("d/C");
                           scratch.makeDirs("d/C");
                       },
                       " * Passed over, cannot be listed (D:\\C)\r\n"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tarvex::testing
