// A run cut off at any change it makes to the file system: killed there
// (SIGKILL), and perhaps the runs after it killed again while they put
// back what it left; cut off by a power cut there (a kill, and every write
// not yet synced lost); failing there with an I/O error; or failing there
// with every step of its undo failing too. Whatever the cut, no area is lost:
// the next ordinary run puts back what the cut left and gives exactly what
// a fault-free run gives, or, when the cut came after the run was complete,
// what a second fault-free run gives. A run that ends with 0 has its result
// on disk, and a failed undo never claims to have restored the database.
//
// The points are counted by the program itself (TARVEX_TEST_CRASH_AT and
// the other variables of its fault points); every point is taken, of a
// small job in the short sweep and of a larger one in the long sweep (make
// test-long).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/fault_sweep.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/text_match.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

const std::string recoveryStart = " * An unfinished run was found in C:\\BBS\\: ";
const std::string recoveryEnd = "the database is as it was before that run\r\n";

// Old areas (every other one with its directory gone, every tenth one
// repeating a path), older back-ups, a TIC file, a CD-ROM tree whose lists
// are copied over older lists of the same names, and a sort.
FaultJob jobOf(int scale) {
    const auto build = [scale](Scratch& scratch) {
        std::vector<std::string> records;
        for (int number = 1; number <= 20 * scale; ++number) {
            AreaFields area;
            area.number = number;
            area.name = "Old area " + std::to_string(1000 - number);
            const int directory = number % 10 == 0 ? number - 1 : number;
            area.downloadPath = "C:\\OLD\\A" + std::to_string(directory) + "\\";
            area.fillReserved = true;
            records.push_back(areaRecord(area));
            if (number % 2 == 1) scratch.makeDirs("c/OLD/A" + std::to_string(number));
        }
        scratch.write("c/BBS/SysFile.Dat", areaFile(records));
        scratch.write("c/BBS/SysFile.Idx", indexFile(records));
        scratch.write("c/BBS/SysFile._Da", "the back-up");
        scratch.write("c/BBS/SysFile._Id", "the back-up's index");
        scratch.write("c/BBS/SysFile._D1", "an older back-up");
        scratch.write("c/BBS/SysFile._I1", "an older back-up's index");

        std::string tic;
        for (int i = 1; i <= 5 * scale; ++i) tic += "AREA C:\\TIC\\T" + std::to_string(i) + " TAG\r\n";
        scratch.write("c/WORK/TIC.CFG", tic);

        scratch.addDrive('D', "d");
        for (int dir = 1; dir <= 4 * scale; ++dir) {
            scratch.write("d/DIR" + std::to_string(dir) + "/FILES.BBS", std::string(300 * static_cast<std::size_t>(dir), static_cast<char>('a' + dir % 26)));
        }
        scratch.makeDirs("c/LISTS");
        for (int list = 1; list <= 40 * scale; list += 7) scratch.write("c/LISTS/FILES." + std::to_string(list), "old");
    };
    return {build,
            {"D:\\", "TIC", "TIC.CFG", "COPYFBBS", "C:\\LISTS", "PURGE", "DUPES", "SORT:N"},
            {"c/LISTS"}};
}

enum class Cut { kill, killAgainWhilePuttingBack, powerCut, ioError, ioErrorInTheUndoToo };

// After a kill, the runs that put back what it left are killed too, the
// first at its first change, the next at its second, and so on.
constexpr long killsWhilePuttingBack = 4;

std::map<std::string, std::string> environmentFor(Cut cut, long point, const std::string& unsyncedList) {
    const std::string at = std::to_string(point);
    switch (cut) {
        case Cut::kill:
        case Cut::killAgainWhilePuttingBack: return {{"TARVEX_TEST_CRASH_AT", at}};
        case Cut::powerCut: return {{"TARVEX_TEST_CRASH_AT", at}, {"TARVEX_TEST_UNSYNCED", unsyncedList}};
        case Cut::ioError: return {{"TARVEX_TEST_FAIL_AT", at}};
        case Cut::ioErrorInTheUndoToo: return {{"TARVEX_TEST_FAIL_AT", at}, {"TARVEX_TEST_FAIL_UNDO", "1"}};
    }
    return {};
}

// What a power cut takes: each file the list names is cut to the length
// that was on the disk.
void loseUnsyncedWrites(const Scratch& scratch, const std::string& unsyncedList) {
    std::map<std::pair<dev_t, ino_t>, off_t> syncedSizes;
    std::ifstream list(unsyncedList);
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    while (list >> device >> inode >> size) {
        syncedSizes[{static_cast<dev_t>(device), static_cast<ino_t>(inode)}] = static_cast<off_t>(size);
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.root())) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const auto synced = syncedSizes.find({info.st_dev, info.st_ino});
        if (synced != syncedSizes.end() && synced->second < info.st_size) {
            ASSERT_EQ(::truncate(entry.path().c_str(), synced->second), 0) << entry.path();
        }
    }
}

struct CutRun {
    RunResult cut;      // the run that was cut off
    Contents left;      // what it left (after the power cut)
    Contents before;    // what the job's directories held before it
    JobRun next;        // the ordinary run after it
};

CutRun cutOffAt(const FaultJob& job, Cut cut, long point) {
    Scratch scratch;
    job.build(scratch);
    CutRun run;
    run.before = contentsOf(scratch, job);
    const std::string unsyncedList = scratch.host("unsynced");
    run.cut = scratch.run(job.arguments, {.extraEnv = environmentFor(cut, point, unsyncedList)});
    if (cut == Cut::powerCut) loseUnsyncedWrites(scratch, unsyncedList);
    run.left = contentsOf(scratch, job);
    for (long again = 1; cut == Cut::killAgainWhilePuttingBack && again <= killsWhilePuttingBack; ++again) {
        scratch.run(job.arguments, {.extraEnv = environmentFor(Cut::kill, again, unsyncedList)});
    }
    run.next.result = scratch.run(job.arguments);
    run.next.after = contentsOf(scratch, job);
    return run;
}


// The next run gave what `reference` gave, with one line before its
// standard error when it found traces to put back.
bool gaveWhat(const JobRun& next, const JobRun& reference) {
    if (next.result.exitCode != reference.result.exitCode || next.result.out != reference.result.out ||
        next.after != reference.after) {
        return false;
    }
    const std::string& err = next.result.err;
    if (err == reference.result.err) return true;
    const std::size_t lineEnd = err.find("\r\n");
    if (lineEnd == std::string::npos) return false;
    const std::string firstLine = err.substr(0, lineEnd + 2);
    return startsWith(firstLine, recoveryStart) && endsWith(firstLine, recoveryEnd) &&
           err.substr(lineEnd + 2) == reference.result.err;
}

struct References {
    JobRun once;   // the job on a fresh tree
    JobRun twice;  // the job once more on its own result
};

References referencesOf(const FaultJob& job) {
    Scratch scratch;
    job.build(scratch);
    References references;
    references.once.result = scratch.run(job.arguments);
    references.once.after = contentsOf(scratch, job);
    references.twice.result = scratch.run(job.arguments);
    references.twice.after = contentsOf(scratch, job);
    return references;
}

// What each cut may leave right after it, before any other run.
void expectWhatTheCutLeft(Cut cut, const CutRun& run, const References& references) {
    if (run.cut.exitCode == 0) {
        EXPECT_EQ(run.cut.out, references.once.result.out);
        if (run.cut.err.empty()) {
            EXPECT_TRUE(run.left == references.once.after) << "a run that ended with 0 lost some of its result";
        } else {
            EXPECT_TRUE(startsWith(run.cut.err, " * Could not erase ")) << run.cut.err;  // what it had left to tidy
        }
        return;
    }
    const bool restored = contains(run.cut.err, restoredLine);
    switch (cut) {
        case Cut::kill:
        case Cut::killAgainWhilePuttingBack:
        case Cut::powerCut: EXPECT_EQ(run.cut.exitCode, 128 + 9) << run.cut.err; break;
        case Cut::ioError:
            EXPECT_TRUE(startsWith(run.cut.err, "Runtime error ")) << run.cut.err;
            if (restored) {
                EXPECT_TRUE(run.left.at("c/BBS") == run.before.at("c/BBS")) << "restored, but not as it was";
            }
            break;
        case Cut::ioErrorInTheUndoToo:
            EXPECT_FALSE(restored) << "an undo that failed claims to have restored the database:\n" << run.cut.err;
            break;
    }
}

struct SweepTally {
    std::mutex lock;
    int asOnce = 0;   // the next run gave the result of one fault-free run
    int asTwice = 0;  // ... of two: the cut came after the run was complete
};

void checkCutAt(const FaultJob& job, Cut cut, long point, const References& references, SweepTally& tally,
                std::atomic<bool>& completedSomewhere) {
    SCOPED_TRACE("cut at change " + std::to_string(point));
    const CutRun run = cutOffAt(job, cut, point);
    if (run.cut.exitCode == 0) completedSomewhere = true;
    expectWhatTheCutLeft(cut, run, references);
    const bool asOnce = gaveWhat(run.next, references.once);
    const bool asTwice = !asOnce && gaveWhat(run.next, references.twice);
    EXPECT_TRUE(asOnce || asTwice) << "the next run did not give what fault-free runs give; it printed:\n"
                                   << run.next.result.err << "after the cut run printed:\n"
                                   << run.cut.err;
    const std::lock_guard<std::mutex> guard(tally.lock);
    (asOnce ? tally.asOnce : tally.asTwice) += asOnce || asTwice ? 1 : 0;
}

struct CutCase {
    const char* name;
    Cut cut;
};

void PrintTo(const CutCase& cutCase, std::ostream* out) { *out << cutCase.name; }

class CrashSafety : public ::testing::TestWithParam<CutCase> {};

// Points from the first on, in blocks, until a run gets past the last of
// them and completes.
TEST_P(CrashSafety, NoCutLosesAnArea) {
    const FaultJob job = jobOf(longSweeps() ? 4 : 1);
    const References references = referencesOf(job);
    ASSERT_EQ(references.once.result.exitCode, 0) << references.once.result.err;
    ASSERT_EQ(references.twice.result.exitCode, 0) << references.twice.result.err;

    constexpr long block = 32;
    SweepTally tally;
    std::atomic<bool> completedSomewhere = false;
    long first = 1;
    for (; !completedSomewhere && first < 100000; first += block) {
        sweepInParallel(block, [&](std::size_t index) {
            checkCutAt(job, GetParam().cut, first + static_cast<long>(index), references, tally, completedSomewhere);
        });
        if (HasFailure()) return;
    }
    EXPECT_TRUE(completedSomewhere) << "no point past the last change";
    EXPECT_GT(tally.asOnce, 0);
    EXPECT_GT(tally.asTwice, 0) << "no cut came after the run was complete";
}

INSTANTIATE_TEST_SUITE_P(Cuts, CrashSafety,
                         ::testing::Values(CutCase{"Kill", Cut::kill},
                                           CutCase{"KillAgainWhilePuttingBack", Cut::killAgainWhilePuttingBack},
                                           CutCase{"PowerCut", Cut::powerCut},
                                           CutCase{"IoError", Cut::ioError},
                                           CutCase{"IoErrorInTheUndoToo", Cut::ioErrorInTheUndoToo}),
                         [](const auto& cutCase) { return std::string(cutCase.param.name); });

}  // namespace
}  // namespace tarvex::testing
