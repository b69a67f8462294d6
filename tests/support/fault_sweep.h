#pragma once
// One job run many times under a fault (a file-size limit, a small file
// system, a signal), each run checked against a run of the same job without
// faults: a stopped run must leave the database exactly as it was, and the
// next run must give what the fault-free run gives.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/scratch.h"

#include "support/stopped_run.h"

namespace tarvex::testing {

using Files = std::map<std::string, std::string>;      // by DOS name, as filesIn gives them
using Contents = std::map<std::string, Files>;          // by directory, relative to the scratch root

struct FaultJob {
    std::function<void(Scratch&)> build;  // the database and the input, into a fresh scratch
    std::vector<std::string> arguments;
    std::vector<std::string> listDirs;          // where lists are copied or generated, besides c/BBS
};

// What the job's directories (c/BBS and the list directories) hold.
Contents contentsOf(const Scratch& scratch, const FaultJob& job);

struct JobRun {
    RunResult result;
    Contents after;
};

// The job run without a fault on a fresh scratch.
JobRun faultFreeRun(const FaultJob& job);

// A run that stopped after a fault (its exit code and standard error are
// the caller's to check): standard output is the fault-free run's up to
// where the stop came; the system directory holds exactly what it held
// before; and every list left behind is as it was before, the fault-free
// run's, or, the one being written when the fault came, the start of it.
void expectDatabaseRestored(const RunResult& stopped, const Contents& before, const Contents& after,
                            const JobRun& reference);

// A run that gave exactly what the fault-free run gave.
void expectSameAs(const JobRun& run, const JobRun& reference);

// Of `headings`, the one printed last in `out`; empty when none is.
std::string lastHeading(const std::string& out, const std::vector<std::string>& headings);

// `text` upper-cased (ASCII letters).
std::string upperCasedAscii(std::string text);

// Calls `check` for 0 .. count-1, spread over a few threads. `enterThread`,
// when given, runs first on each of them; a thread for which it fails
// checks nothing and fails the test.
void sweepInParallel(std::size_t count, const std::function<void(std::size_t)>& check,
                     const std::function<bool()>& enterThread = {});

// True when TARVEX_LONG_SWEEPS asks for the long, dense sweeps (make test-long).
bool longSweeps();

}  // namespace tarvex::testing
