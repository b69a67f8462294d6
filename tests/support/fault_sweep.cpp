/*
 * Compares what a job left behind with what the same job leaves when nothing disturbs it.
 * faultFreeRun makes the reference, contentsOf takes snapshots of the directories, and the expect
 * functions turn differences into test failures instead of returning them. The snapshots compared
 * must come from the same job, as they are matched by directory name. sweepInParallel spreads
 * numbered checks over threads that take their numbers from one shared counter.
 */
#include "support/fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <thread>

#include "support/system_files.h"

#include "support/text_match.h"

namespace tarvex::testing {

namespace {

// The directory that must come back byte for byte after a stop; the other directories may hold
// unfinished lists.
const std::string systemDir = "c/BBS";

// Where two files differ, in few words (database files are long and binary).
std::string differenceOf(const std::string& name, const std::string& got, const std::string& want) {
    // An empty text means equal, here and in the overloads below, which add up these texts.
    if (got == want) return "";
    // When one file is the start of the other, the difference is at the shorter length: "abc"
    // against "abcd" gives byte 3.
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    return "  " + name + ": " + std::to_string(got.size()) + " bytes where " + std::to_string(want.size()) +
           " are expected, the first difference at byte " + std::to_string(at) + "\n";
}

std::string differenceOf(const Files& got, const Files& want) {
    std::string difference;
    for (const auto& [name, bytes] : got) {
        const auto expected = want.find(name);
        difference += expected == want.end() ? "  " + name + ": not expected\n"
                                             : differenceOf(name, bytes, expected->second);
    }
    // The first pass has covered changed and unexpected files, so this one looks only for missing
    // names and no file is reported twice.
    for (const auto& [name, bytes] : want) {
        if (got.count(name) == 0) difference += "  " + name + ": missing\n";
    }
    return difference;
}

std::string differenceOf(const Contents& got, const Contents& want) {
    std::string difference;
    for (const auto& [dir, files] : want) {
        const auto found = got.find(dir);
        // A directory absent from the result is compared as an empty one, so each file expected in
        // it is reported as missing.
        const std::string inDir = differenceOf(found == got.end() ? Files{} : found->second, files);
        if (!inDir.empty()) difference += dir + ":\n" + inDir;
    }
    return difference;
}

// A file that did not change passes without a look at the reference. Any other must be a beginning
// of the reference's file: against "ABCDEF", "ABC" passes and "ABX" fails.
void expectListsLeftBehind(const std::string& dir, const Files& before, const Files& after, const Files& reference) {
    for (const auto& [name, bytes] : after) {
        SCOPED_TRACE(dir + "/" + name);
        const auto earlier = before.find(name);
        if (earlier != before.end() && earlier->second == bytes) continue;
        const auto complete = reference.find(name);
        // ASSERT rather than EXPECT, because it leaves the function before the next line
        // dereferences the iterator.
        ASSERT_NE(complete, reference.end()) << "a file the fault-free run does not make";
        EXPECT_TRUE(startsWith(complete->second, bytes)) << "not the start of the fault-free run's list";
    }
}

}  // namespace

Contents contentsOf(const Scratch& scratch, const FaultJob& job) {
    Contents contents{{systemDir, filesIn(scratch, systemDir)}};
    for (const std::string& dir : job.listDirs) contents[dir] = filesIn(scratch, dir);
    return contents;
}

// The snapshot holds the files' bytes, so the reference stays usable after the scratch is gone.
JobRun faultFreeRun(const FaultJob& job) {
    Scratch scratch;
    job.build(scratch);
    JobRun run;
    run.result = scratch.run(job.arguments);
    run.after = contentsOf(scratch, job);
    return run;
}

// The directories of `after` must also be in `before` and in the reference, since at() throws for
// one that is not.
void expectDatabaseRestored(const RunResult& stopped, const Contents& before, const Contents& after,
                            const JobRun& reference) {
    EXPECT_TRUE(startsWith(reference.result.out, stopped.out))
        << "standard output is not the start of the fault-free run's:\n" << stopped.out;
    const std::string difference = differenceOf(after.at(systemDir), before.at(systemDir));
    EXPECT_TRUE(difference.empty()) << "the system directory is not as it was:\n" << difference;
    for (const auto& [dir, files] : after) {
        if (dir == systemDir) continue;
        expectListsLeftBehind(dir, before.at(dir), files, reference.after.at(dir));
    }
}

void expectSameAs(const JobRun& run, const JobRun& reference) {
    EXPECT_EQ(run.result.exitCode, reference.result.exitCode);
    EXPECT_EQ(run.result.out, reference.result.out);
    EXPECT_EQ(run.result.err, reference.result.err);
    const std::string difference = differenceOf(run.after, reference.after);
    EXPECT_TRUE(difference.empty()) << "the files are not those of the fault-free run:\n" << difference;
}

std::string lastHeading(const std::string& out, const std::vector<std::string>& headings) {
    std::string last;
    std::size_t lastAt = 0;
    for (const std::string& heading : headings) {
        const std::size_t at = out.rfind(heading);
        // The test for an empty `last` admits a first match at position 0, which "at > lastAt"
        // alone would refuse. In "Copy..Sort..Copy", Sort is at 6 and the last Copy at 12, so Copy
        // wins.
        if (at != std::string::npos && (last.empty() || at > lastAt)) {
            last = heading;
            lastAt = at;
        }
    }
    return last;
}

std::string upperCasedAscii(std::string text) {
    // The parameter is unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void sweepInParallel(std::size_t count, const std::function<void(std::size_t)>& check,
                     const std::function<bool()>& enterThread) {
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1 and
    // caps large machines at 8.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < std::min(threads, count); ++t) {
        workers.emplace_back([&] {
            if (enterThread && !enterThread()) {
                ADD_FAILURE() << "a thread of the sweep could not be prepared";
                return;
            }
            // The atomic increment gives each point to one thread only. Points that a thread
            // failing its preparation would have taken go to the others.
            for (std::size_t point = next++; point < count; point = next++) {
                // An exception that left the thread's function would end the whole test program,
                // so it becomes a failure naming the point, and the sweep goes on.
                try {
                    check(point);
                } catch (const std::exception& error) {
                    ADD_FAILURE() << "point " << point << ": " << error.what();
                }
            }
        });
    }
    // The workers use the counter and the parameters by reference, so all must end before this
    // function returns.
    for (std::thread& worker : workers) worker.join();
}

// Unset, empty and "0" mean no; any other value means yes.
bool longSweeps() {
    const char* value = std::getenv("TARVEX_LONG_SWEEPS");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

}  // namespace tarvex::testing
