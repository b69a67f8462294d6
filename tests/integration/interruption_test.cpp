// SIGINT, SIGTERM, SIGHUP and other signals that would end the process
// (SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU) at many points of a run that rebuilds,
// imports, scans and sorts a few thousand areas: afterwards the run either
// completed, with exit code 0 and all it makes, or ended with 255 and left
// the database exactly as it was before; never anything between. The signal
// is sent once the run has printed a given number of bytes, so each point
// falls at the same place of the run every time.
#include <gtest/gtest.h>

#include <signal.h>

#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/fault_sweep.h"
#include "support/records.h"
#include "support/scratch.h"

namespace tarvex::testing {
namespace {

const std::string rebuildHeading = " * Creating back-up files...\r\n";
const std::vector<std::string> headings = {rebuildHeading, " * Creating new areas from TIC.CFG\r\n",
                                           " * Creating new areas from D:\r\n", " * Sorting Areas by name\r\n"};

constexpr int oldAreas = 600;
constexpr int ticAreas = 1200;
constexpr int scannedAreas = 300;

void buildLargeJob(Scratch& scratch) {
    std::vector<std::string> records;
    for (int number = 1; number <= oldAreas; ++number) {
        AreaFields area;
        area.number = number;
        area.name = "Old area " + std::to_string(oldAreas + 1 - number);  // so that the sort moves every area
        area.downloadPath = "C:\\OLD\\A" + std::to_string(number) + "\\";
        area.fillReserved = true;
        records.push_back(areaRecord(area));
    }
    scratch.write("c/BBS/SysFile.Dat", areaFile(records));
    scratch.write("c/BBS/SysFile.Idx", indexFile(records));
    scratch.write("c/BBS/SysFile._Da", "an old back-up");

    std::string tic;
    for (int i = 1; i <= ticAreas; ++i) tic += "AREA C:\\TIC\\T" + std::to_string(i) + " TAG" + std::to_string(i) + "\r\n";
    scratch.write("c/WORK/TIC.CFG", tic);

    scratch.addDrive('D', "d");
    for (int dir = 1; dir <= scannedAreas; ++dir) {
        scratch.write("d/DIR" + std::to_string(dir) + "/FILES.BBS", "file.zip  A file\r\n");
    }
}

const FaultJob largeJob{buildLargeJob, {"D:\\", "TIC", "TIC.CFG", "SORT:N"}, {}};

// The output sizes after which the signal is sent: spread over the whole
// output, at the start of each phase, and after the last byte (the run may
// still see the signal before it ends: then it ends with 255 all the same).
std::vector<long> signalPoints(const std::string& out, int spread) {
    std::set<long> points;
    const long size = static_cast<long>(out.size());
    for (int i = 0; i < spread; ++i) points.insert(size * i / spread);
    for (const std::string& heading : headings) {
        const long at = static_cast<long>(out.find(heading));
        for (long delta : {0L, static_cast<long>(heading.size())}) points.insert(at + delta);
    }
    points.insert(size - 1);
    return {points.begin(), points.end()};
}

struct SignalCase {
    const char* name;
    int signal;
    int spread;  // points spread over the output (ten times as many in the long sweep)
};

void PrintTo(const SignalCase& signalCase, std::ostream* out) { *out << signalCase.name; }

class Interruption : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Interruption, EndsCompleteOrWithTheDatabaseAsItWas) {
    const SignalCase& signalCase = GetParam();
    const JobRun reference = faultFreeRun(largeJob);
    ASSERT_EQ(reference.result.exitCode, 0) << reference.result.err;
    const std::vector<long> points =
        signalPoints(reference.result.out, signalCase.spread * (longSweeps() ? 10 : 1));

    std::mutex lock;
    std::set<std::string> phasesStopped;
    sweepInParallel(points.size(), [&](std::size_t point) {
        SCOPED_TRACE(std::string(signalCase.name) + " after " + std::to_string(points[point]) + " bytes of output");
        Scratch scratch;
        largeJob.build(scratch);
        const Contents before = contentsOf(scratch, largeJob);
        JobRun run;
        run.result = scratch.run(largeJob.arguments,
                                 {.killSignal = signalCase.signal, .killAfterOutputBytes = points[point]});
        run.after = contentsOf(scratch, largeJob);
        if (run.result.exitCode == 0) {
            expectSameAs(run, reference);
        } else {
            EXPECT_EQ(run.result.exitCode, 255);
            if (run.result.out.find(rebuildHeading) != std::string::npos || !run.result.err.empty()) {
                EXPECT_EQ(run.result.err, restoredLine);
            }
            expectDatabaseRestored(run.result, before, run.after, reference);
        }
        if (run.result.exitCode != 0) {
            const std::lock_guard<std::mutex> guard(lock);
            phasesStopped.insert(lastHeading(run.result.out, headings));
        }
    });

    // The points reach into every phase.
    for (const std::string& heading : headings) EXPECT_EQ(phasesStopped.count(heading), 1u) << heading;
}

INSTANTIATE_TEST_SUITE_P(Signals, Interruption,
                         ::testing::Values(SignalCase{"SIGINT", SIGINT, 16}, SignalCase{"SIGTERM", SIGTERM, 16},
                                           SignalCase{"SIGHUP", SIGHUP, 6}, SignalCase{"SIGQUIT", SIGQUIT, 3},
                                           SignalCase{"SIGUSR1", SIGUSR1, 3}, SignalCase{"SIGALRM", SIGALRM, 3},
                                           SignalCase{"SIGXCPU", SIGXCPU, 3}),
                         [](const ::testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tarvex::testing
