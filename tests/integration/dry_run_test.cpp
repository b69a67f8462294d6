// tarvex --dry-run: the preview of a run prints what the run made right
// after it from the same state prints, on both streams, byte for byte, and
// ends with its exit code, while the whole scratch tree (every name, kind,
// size, time and byte) stays as it was.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/records.h"
#include "support/scratch.h"
#include "support/stopped_run.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

// Every entry below the scratch root: its kind, size, time of last change
// and, for a file, its bytes (a link, its target). A file made and erased
// again changes its directory's time. Under Wine the tests' harness itself
// puts a link and a label file into the drives' roots for each run, so
// there their times are left out. The lock file that a run on Windows
// holds open, sharing nothing, shows by its size alone.
std::map<std::string, std::string> wholeTree(const Scratch& scratch) {
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.root())) {
        const std::string relative = fs::relative(entry.path(), scratch.root()).string();
        std::string& described = tree[relative];
        if (entry.is_symlink()) {
            described = "link to " + fs::read_symlink(entry.path()).string();
            continue;
        }
#ifdef _WIN32
        const bool timed = !entry.is_directory() || entry.path().parent_path() != fs::path(scratch.root());
#else
        const bool timed = true;
#endif
        if (timed) described = std::to_string(entry.last_write_time().time_since_epoch().count()) + " ";
        if (entry.is_directory()) {
            described += "directory";
        } else if (entry.path().filename() == "TARVEX.LCK") {
            described += std::to_string(entry.file_size()) + " bytes, held";
        } else {
            described += std::to_string(entry.file_size()) + " bytes: " + scratch.read(relative);
        }
    }
    return tree;
}

// The names whose entries differ between two trees, or that only one has:
// short to print where the trees themselves are not.
std::vector<std::string> changedEntries(const std::map<std::string, std::string>& before,
                                        const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, described] : before) {
        const auto found = after.find(name);
        if (found == after.end() || found->second != described) changed.push_back(name);
    }
    for (const auto& [name, described] : after) {
        if (before.count(name) == 0) changed.push_back(name);
    }
    return changed;
}

using Names = std::vector<std::string>;

// The sample BBS that each case starts from: two areas in the database
// (one repeating the other's directory), area directories, a TIC
// configuration and a CD-ROM drive with lists and descriptions.
void writeBbs(Scratch& scratch) {
    const std::vector<std::string> records = {
        areaRecord(existingArea(3, "Alpha", "C:\\FILES\\ALPHA\\")),
        areaRecord(existingArea(4, "Alpha again", "C:\\FILES\\ALPHA\\")),
        areaRecord(existingArea(7, "Gone", "C:\\FILES\\GONE\\")),
        areaRecord(existingArea(9, "Beta", "C:\\FILES\\BETA\\"))};
    scratch.write("c/BBS/SYSFILE.DAT", areaFile(records));
    scratch.write("c/BBS/SYSFILE.IDX", indexFile(records));
    scratch.makeDirs("c/FILES/ALPHA");
    scratch.makeDirs("c/FILES/BETA");
    scratch.makeDirs("c/FILES/NEWS");
    scratch.makeDirs("c/LISTS");
    scratch.write("c/LISTS/FILES.2", "an older list\r\n");
    scratch.write("c/FIDO/TIC.CFG", "; areas\r\nAREA C:\\FILES\\NEWS FIDONEWS\r\nAREA C:\\FILES\\BETA BETA\r\n");
    scratch.addDrive('D', "d");
    scratch.setLabel('D', "SHAREWARE3");
    scratch.write("d/FILES.BBS", "README.TXT  the disc\r\n");
    scratch.write("d/DESCRIPT.ION", "games Games and demos\r\n");
    scratch.write("d/GAMES/FILES.BBS", "DOOM.ZIP  a game\r\n");
    scratch.makeDirs("d/GAMES/ARCADE");
    scratch.write("d/UTILS/FILES.BBS", "PKZIP.EXE  packs\r\n");
}

struct PreviewCase {
    const char* what;
    std::vector<std::vector<std::string>> before;  // real runs that make the state previewed
    std::vector<std::string> arguments;
    int exitCode = 0;  // of the run previewed
    void (*prepare)(Scratch&) = nullptr;  // after those runs
};

// A directory under the name of a list that the scan writes.
void leaveADirectoryForAList(Scratch& scratch) { scratch.makeDirs("c/LISTS/FILES.12"); }

// What a run cut off between its renames leaves: the journal, the new
// database and the old one half moved to the back-ups.
void leaveAnUnfinishedRun(Scratch& scratch) {
    fs::rename(scratch.host("c/BBS/SYSFILE._DA"), scratch.host("c/BBS/SYSFILE._D1"));
    fs::rename(scratch.host("c/BBS/SYSFILE.DAT"), scratch.host("c/BBS/SYSFILE._DA"));
    scratch.write("c/BBS/SYSFILE.NDA", "the new database");
    scratch.write("c/BBS/SYSFILE.JNL", "tarvex: renames that put a new database in place\r\n"
                                       "SysFile._Da SysFile._D1\r\n"
                                       "SysFile.Dat SysFile._Da\r\n"
                                       "SysFile.NDa SysFile.Dat\r\n"
                                       "end\r\n");
}

const std::vector<std::string> scanWithLists = {"D:\\", "LABEL", "COPYFBBS", "C:\\LISTS", "CREATEFBBS", "C:\\LISTS"};
const std::vector<std::string> ticImport = {"TIC", "C:\\FIDO\\TIC.CFG"};

TEST(DryRun, PrintsWhatTheRunAfterItPrintsAndLeavesTheTreeAsItWas) {
    const std::vector<PreviewCase> cases = {
        {"purge, dupes and sort with back-up generations", {ticImport, scanWithLists, {"-"}, {"-"}},
         {"-", "PURGE", "DUPES", "SORT:N"}},
        {"TIC import", {}, ticImport},
        {"scan with LABEL, COPYFBBS and CREATEFBBS", {ticImport}, scanWithLists},
        {"renumber and sort by directory", {ticImport, scanWithLists}, {"-", "RENUMBER", "SORT:D"}},
        {"a new database in an empty system directory", {}, ticImport, 0,
         [](Scratch& scratch) {
             scratch.remove("c/BBS/SYSFILE.DAT");
             scratch.remove("c/BBS/SYSFILE.IDX");
         }},
        {"a failure stop that restores the database", {ticImport}, scanWithLists, 5, leaveADirectoryForAList},
        {"an unfinished run put back first", {ticImport, {"-"}}, {"-", "SORT:N"}, 0, leaveAnUnfinishedRun},
        {"a mistaken command", {}, {"-", "PRUGE"}, 1},
        {"no arguments", {}, {}, 1},
        {"help", {}, {"--help"}},
        {"the lister", {ticImport}, {"--list"}},
    };
    for (const PreviewCase& preview : cases) {
        SCOPED_TRACE(preview.what);
        Scratch scratch;
        writeBbs(scratch);
        for (const std::vector<std::string>& arguments : preview.before) {
            ASSERT_EQ(scratch.run(arguments).exitCode, 0);
        }
        if (preview.prepare != nullptr) preview.prepare(scratch);
        const std::map<std::string, std::string> before = wholeTree(scratch);

        std::vector<std::string> previewArguments = {"--dry-run"};
        previewArguments.insert(previewArguments.end(), preview.arguments.begin(), preview.arguments.end());
        const RunResult previewed = scratch.run(previewArguments);
        EXPECT_EQ(changedEntries(before, wholeTree(scratch)), Names{});

        const RunResult real = scratch.run(preview.arguments);
        EXPECT_EQ(real.exitCode, preview.exitCode) << real.err;
        EXPECT_EQ(previewed.exitCode, real.exitCode);
        EXPECT_EQ(previewed.out, real.out);
        EXPECT_EQ(previewed.err, real.err);
    }
}

// The failure stop of a preview is the run's, and once its cause is gone
// the run changes what its preview left alone.
TEST(DryRun, AFailureStopIsPreviewedAndTheRunAfterTheCauseIsGoneChangesTheTree) {
    Scratch scratch;
    writeBbs(scratch);
    ASSERT_EQ(scratch.run(ticImport).exitCode, 0);
    leaveADirectoryForAList(scratch);
    const std::map<std::string, std::string> before = wholeTree(scratch);
    const RunResult previewed = scratch.run({"--dry-run", "D:\\", "COPYFBBS", "C:\\LISTS"});
    expectStoppedAndRestored(previewed, 5);
    EXPECT_EQ(changedEntries(before, wholeTree(scratch)), Names{});

    scratch.remove("c/LISTS/FILES.12");
    const std::map<std::string, std::string> withoutLink = wholeTree(scratch);
    const RunResult run = scratch.run({"--dry-run", "D:\\", "COPYFBBS", "C:\\LISTS", "SORT:N"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(changedEntries(withoutLink, wholeTree(scratch)), Names{});
    ASSERT_EQ(scratch.run({"D:\\", "COPYFBBS", "C:\\LISTS", "SORT:N"}).exitCode, 0);
    EXPECT_NE(changedEntries(withoutLink, wholeTree(scratch)), Names{});
    EXPECT_TRUE(scratch.exists("c/LISTS/FILES.12"));
}

// A preview takes the lock as a run does, which leaves nothing on the disk,
// so a run in progress shows as it would to the run.
// The lock of the system directory held as a run in progress holds it.
class HeldLock {
public:
    explicit HeldLock(const Scratch& scratch) {
#ifdef _WIN32
        handle_ = ::CreateFileA(scratch.host("c/BBS/TARVEX.LCK").c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        held_ = handle_ != INVALID_HANDLE_VALUE;
#else
        fd_ = ::open(scratch.host("c/BBS").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
#endif
    }
    ~HeldLock() {
#ifdef _WIN32
        if (held_) ::CloseHandle(handle_);
#else
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return held_; }

private:
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
    bool held_ = false;
};

TEST(DryRun, ReportsARunInProgressAsTheRunWould) {
    Scratch scratch;
    writeBbs(scratch);
    const HeldLock lock(scratch);
    ASSERT_TRUE(lock.held());
    const std::map<std::string, std::string> before = wholeTree(scratch);
    const RunResult previewed = scratch.run({"--dry-run", "-", "PURGE"});
    EXPECT_EQ(changedEntries(before, wholeTree(scratch)), Names{});
    const RunResult real = scratch.run({"-", "PURGE"});
    EXPECT_EQ(previewed.exitCode, 1);
    EXPECT_EQ(previewed.out, bannerBytes() + crlf({" * Another tarvex is working on MERROW (C:\\BBS\\)"}));
    EXPECT_EQ(previewed.out, real.out);
    EXPECT_EQ(previewed.err, real.err);
}

}  // namespace
}  // namespace tarvex::testing
