// A disk that fills at any point of a run: every phase that writes (the
// rebuild pass, the TIC import, the scan copying or generating file lists,
// the sort) is run under a series of file-size limits, or on a small file
// system, that make a write fail at many points from the first record to the
// last. Each run ends with 101 (or completes where the limit is not reached)
// and leaves SysFile.Dat and SysFile.Idx as they were; the next run without
// the limit gives what a run without faults gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "support/fault_sweep.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/small_file_system.h"
#include "support/stopped_run.h"

namespace tarvex::testing {
namespace {

const std::string rebuildHeading = " * Creating back-up files...\r\n";
const std::string ticHeading = " * Creating new areas from TIC.CFG\r\n";
const std::string scanHeading = " * Creating new areas from D:\r\n";
const std::string sortHeading = " * Sorting Areas by name\r\n";
const std::vector<std::string> headings = {rebuildHeading, ticHeading, scanHeading, sortHeading};

constexpr long recordSize = 640;

std::string oldArea(int number) {
    return areaRecord(existingArea(number, "Old area " + std::to_string(number),
                                   "C:\\OLD\\A" + std::to_string(number) + "\\"));
}

// `count` areas in the names the BBS writes, and old back-ups that a
// complete run moves one generation back.
void writeOldDatabase(const Scratch& scratch, int count) {
    std::vector<std::string> records;
    for (int number = 1; number <= count; ++number) records.push_back(oldArea(number));
    scratch.write("c/BBS/SysFile.Dat", areaFile(records));
    scratch.write("c/BBS/SysFile.Idx", indexFile(records));
    scratch.write("c/BBS/SysFile._Da", "an old back-up");
    scratch.write("c/BBS/SysFile._Id", "an old index back-up");
}

std::string ticLines(int count) {
    std::string lines = "; areas of the TIC processor\r\n";
    for (int i = 1; i <= count; ++i) {
        lines += "AREA C:\\FILES\\TIC" + std::to_string(i) + " TAG" + std::to_string(i) + " Files of " +
                 std::to_string(i) + "\r\n";
    }
    return lines;
}

// Bytes that differ from one list to the next and along each list.
std::string listBytes(std::size_t size, char seed) {
    std::string bytes(size, ' ');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i % 23));
    return bytes;
}

// A write that makes `file` `size` bytes long, in the order the run makes
// them. A list's size is that of the fault-free run's (sizeOfList).
struct Write {
    std::string phase;  // the heading printed last before it
    std::string file;   // its DOS name
    long size;
};
constexpr long sizeOfList = -1;

// The area records appended by `phase`, from record `first` to `last`, to
// the new database's area file. Its index grows by 22 bytes for every 640
// of it, so under a file-size limit the write that fails is always one of
// the area file.
void addAreaWrites(std::vector<Write>& writes, const std::string& phase, int first, int last) {
    for (int record = first; record <= last; ++record) writes.push_back({phase, "SYSFILE.NDA", record * recordSize});
}

// The limits that matter for the writes: each size and one byte either
// side; for a list also its middle and the block and buffer edges it
// crosses. The long sweep adds a limit every 53 bytes.
std::vector<long> limitsFor(const std::vector<Write>& writes) {
    std::set<long> limits{0};
    long largest = 0;
    for (const Write& write : writes) {
        for (long delta : {-1L, 0L, 1L}) limits.insert(std::max(0L, write.size + delta));
        if (write.file != "SYSFILE.NDA") {
            limits.insert(write.size / 2);
            for (long edge : {4096L, 16384L}) {
                if (write.size > edge) limits.insert({edge - 1, edge, edge + 1});
            }
        }
        largest = std::max(largest, write.size);
    }
    if (longSweeps()) {
        for (long limit = 0; limit <= largest + 1; limit += 53) limits.insert(limit);
    }
    return {limits.begin(), limits.end()};
}

const Write* firstWritePast(const std::vector<Write>& writes, long limit) {
    for (const Write& write : writes) {
        if (write.size > limit) return &write;
    }
    return nullptr;
}


// The failure explanation names `dosName` as the last component of a path.
bool namesFile(const std::string& err, const std::string& dosName) {
    const std::string text = upperCasedAscii(err);
    const std::string component = "\\" + dosName;
    for (std::size_t at = text.find(component); at != std::string::npos; at = text.find(component, at + 1)) {
        const std::size_t after = at + component.size();
        if (after == text.size() || !(std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '.')) {
            return true;
        }
    }
    return false;
}

JobRun runOf(const Scratch& scratch, const FaultJob& job, const RunOptions& options = {}) {
    JobRun run;
    run.result = scratch.run(job.arguments, options);
    run.after = contentsOf(scratch, job);
    return run;
}

void expectFullDiskStop(const JobRun& stopped, const Contents& before, const JobRun& reference) {
    expectStoppedAndRestored(stopped.result, 101);
    expectDatabaseRestored(stopped.result, before, stopped.after, reference);
}

// One point of a sweep: the job under `limit`, then again without it.
void checkUnderLimit(const FaultJob& job, const JobRun& reference, const std::vector<Write>& writes, long limit) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    Scratch scratch;
    job.build(scratch);
    const Contents before = contentsOf(scratch, job);
    const JobRun limited = runOf(scratch, job, {.fileSizeLimit = limit});
    const Write* failing = firstWritePast(writes, limit);
    if (failing == nullptr) {
        expectSameAs(limited, reference);
        return;
    }
    expectFullDiskStop(limited, before, reference);
    EXPECT_TRUE(namesFile(limited.result.err, failing->file)) << "expected a failure on " << failing->file << ":\n"
                                                              << limited.result.err;
    EXPECT_EQ(lastHeading(limited.result.out, headings), failing->phase);
    expectSameAs(runOf(scratch, job), reference);
}

void sweepFileSizeLimits(const FaultJob& job, std::vector<Write> writes) {
    const JobRun reference = faultFreeRun(job);
    ASSERT_EQ(reference.result.exitCode, 0) << reference.result.err;
    for (Write& write : writes) {
        if (write.size == sizeOfList) write.size = static_cast<long>(reference.after.at("c/LISTS").at(write.file).size());
    }
    const std::vector<long> limits = limitsFor(writes);
    sweepInParallel(limits.size(), [&](std::size_t point) { checkUnderLimit(job, reference, writes, limits[point]); });
}

TEST(FullDisk, RebuildPassStoppedAtEveryRecordLeavesTheDatabaseAsItWas) {
    const FaultJob job{[](Scratch& scratch) { writeOldDatabase(scratch, 5); }, {"-", "RENUMBER"}, {}};
    std::vector<Write> writes;
    addAreaWrites(writes, rebuildHeading, 1, 5);
    sweepFileSizeLimits(job, writes);
}

TEST(FullDisk, TicImportStoppedAtEveryRecordLeavesTheDatabaseAsItWas) {
    const FaultJob job{[](Scratch& scratch) {
                           writeOldDatabase(scratch, 2);
                           scratch.write("c/WORK/TIC.CFG", ticLines(4));
                       },
                       {"TIC", "TIC.CFG"},
                       {}};
    std::vector<Write> writes;
    addAreaWrites(writes, rebuildHeading, 1, 2);
    addAreaWrites(writes, ticHeading, 3, 6);
    sweepFileSizeLimits(job, writes);
}

// Four lists, the last larger than the copy's 16384-byte block; each copy
// comes before its area's record.
TEST(FullDisk, ScanCopyingListsStoppedAnywhereLeavesTheDatabaseAsItWas) {
    const std::vector<std::size_t> listSizes = {700, 2600, 5000, 20000};
    const FaultJob job{[&listSizes](Scratch& scratch) {
                           writeOldDatabase(scratch, 2);
                           scratch.addDrive('D', "d");
                           for (std::size_t i = 0; i < listSizes.size(); ++i) {
                               scratch.write("d/DIR" + std::to_string(i) + "/FILES.BBS",
                                             listBytes(listSizes[i], static_cast<char>('A' + i)));
                           }
                           scratch.makeDirs("c/LISTS");
                       },
                       {"D:\\", "COPYFBBS", "C:\\LISTS"},
                       {"c/LISTS"}};
    std::vector<Write> writes;
    addAreaWrites(writes, rebuildHeading, 1, 2);
    for (int area = 3; area <= 6; ++area) {
        writes.push_back({scanHeading, "FILES." + std::to_string(area), static_cast<long>(listSizes[area - 3])});
        addAreaWrites(writes, scanHeading, area, area);
    }
    sweepFileSizeLimits(job, writes);
}

// Three directories without a list, of 3, 200 and 450 files: the generated
// lists go out in 4096-byte pieces, each before its area's record.
TEST(FullDisk, ScanGeneratingListsStoppedAnywhereLeavesTheDatabaseAsItWas) {
    const std::vector<int> fileCounts = {3, 200, 450};
    const FaultJob job{[&fileCounts](Scratch& scratch) {
                           writeOldDatabase(scratch, 2);
                           scratch.addDrive('D', "d");
                           for (std::size_t dir = 0; dir < fileCounts.size(); ++dir) {
                               for (int file = 0; file < fileCounts[dir]; ++file) {
                                   char name[16];
                                   std::snprintf(name, sizeof name, "f%04d.zip", file);
                                   scratch.write("d/DIR" + std::to_string(dir) + "/" + name, "z");
                               }
                           }
                           scratch.makeDirs("c/LISTS");
                       },
                       {"D:\\", "CREATEFBBS", "C:\\LISTS"},
                       {"c/LISTS"}};
    std::vector<Write> writes;
    addAreaWrites(writes, rebuildHeading, 1, 2);
    for (int area = 3; area <= 5; ++area) {
        writes.push_back({scanHeading, "FILES." + std::to_string(area), sizeOfList});
        addAreaWrites(writes, scanHeading, area, area);
    }
    sweepFileSizeLimits(job, writes);
}

// A file-size limit cannot reach the sort, which writes the new area file no
// larger than the run already made it; a full file system can, since the
// sort keeps the unsorted one as _LLST_.Tmp while it writes the sorted one.
// The whole run of every phase, on a file system one page larger at each
// point, from what the database takes to what the run needs (the long sweep
// runs a job four times as large).
TEST(FullDisk, WholeRunOnAFileSystemThatFillsAtEveryPageLeavesTheDatabaseAsItWas) {
    if (!smallFileSystemsAvailable()) GTEST_SKIP() << "no right to mount a tmpfs in a mount namespace";
    const int scale = longSweeps() ? 4 : 1;
    const FaultJob job{[scale](Scratch& scratch) {
                           writeOldDatabase(scratch, 40 * scale);
                           scratch.write("c/WORK/TIC.CFG", ticLines(20 * scale));
                           scratch.addDrive('D', "d");
                           for (int dir = 0; dir < 16 * scale; ++dir) {
                               scratch.write("d/DIR" + std::to_string(dir) + "/FILES.BBS",
                                             listBytes(2000, static_cast<char>('A' + dir)));
                           }
                           scratch.makeDirs("c/BBS/LISTS");
                       },
                       {"D:\\", "TIC", "TIC.CFG", "COPYFBBS", "C:\\BBS\\LISTS", "SORT:N"},
                       {"c/BBS/LISTS"}};
    const JobRun reference = faultFreeRun(job);
    ASSERT_EQ(reference.result.exitCode, 0) << reference.result.err;

    const auto pages = [](std::size_t bytes) { return static_cast<long>((bytes + 4095) / 4096); };
    long peakPages = pages(reference.after.at("c/BBS").at("SYSFILE.DAT").size());  // _LLST_.Tmp during the sort
    for (const auto& [dir, files] : reference.after) {
        for (const auto& [name, bytes] : files) peakPages += pages(bytes.size());
    }

    std::mutex lock;
    std::set<std::string> phasesStopped;
    long completedAt = -1;
    long startPages = -1;
    const long points = peakPages + 2;
    sweepInParallel(
        static_cast<std::size_t>(points),
        [&](std::size_t point) {
            Scratch scratch;
            SmallFileSystem disk(scratch.host("c/BBS"));
            job.build(scratch);
            const Contents before = contentsOf(scratch, job);
            const long inUse = disk.bytesInUse();
            const long size = inUse + static_cast<long>(point) * SmallFileSystem::pageSize;
            SCOPED_TRACE("file system of " + std::to_string(size) + " bytes, " + std::to_string(inUse) + " in use");
            disk.resize(size);
            const JobRun limited = runOf(scratch, job);
            disk.resize(64L * 1024 * 1024);
            if (limited.result.exitCode == 0) {
                expectSameAs(limited, reference);
            } else {
                expectFullDiskStop(limited, before, reference);
                expectSameAs(runOf(scratch, job), reference);
            }
            const std::lock_guard<std::mutex> guard(lock);
            startPages = inUse / SmallFileSystem::pageSize;
            if (limited.result.exitCode != 0) {
                phasesStopped.insert(lastHeading(limited.result.out, headings));
            } else if (completedAt < 0 || static_cast<long>(point) < completedAt) {
                completedAt = static_cast<long>(point);
            }
        },
        enterOwnMountNamespace);

    EXPECT_EQ(phasesStopped, std::set<std::string>(headings.begin(), headings.end()))
        << "a phase that no point of the sweep stopped in";
    EXPECT_GE(completedAt, 0) << "no file system of the sweep was large enough (" << startPages << " pages to start)";
}

}  // namespace
}  // namespace tarvex::testing
