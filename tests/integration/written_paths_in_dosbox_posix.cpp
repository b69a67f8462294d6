// DOSBox as the judge of what a scan writes: every download path in the
// database, made in the default (dosbox) view from a tree of long names,
// blanks and case twins, is a directory that DOS inside DOSBox can open
// with the same directory mounted as the same drive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dosbox_runner_posix.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

const std::string probe = TARVEX_DOSBOX_PROBE;
constexpr std::size_t recordSize = 640;
constexpr std::size_t downloadPathOffset = 112;
constexpr std::size_t downloadPathWidth = 40;

const char* const treeFiles[] = {
    "d/DOCUMENTATION/readme first.txt",
    "d/My Games/doom.zip",
    "d/UTILS/a.zip",
    "d/utils/b.zip",  // a case twin
    "d/Long Directory Name/Sub Dir Two/x.txt",
    "d/Long Directory Name/y.txt",
    "d/plain/z.zip",
};

std::vector<std::string> downloadPathsIn(const std::string& areas) {
    std::vector<std::string> paths;
    for (std::size_t index = 0; index < areas.size() / recordSize; ++index) {
        paths.push_back(textAt(recordAt(areas, index), downloadPathOffset, downloadPathWidth));
    }
    return paths;
}

TEST(WrittenPathsInDosbox, EveryDownloadPathOpensInDosbox) {
    const std::string unavailable = dosboxUnavailable(probe);
    if (!unavailable.empty()) GTEST_SKIP() << "Not checked against DOSBox: " << unavailable;
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.makeDirs("c/LISTS");
    for (const char* file : treeFiles) scratch.write(file, "x");
    const RunResult result = scratch.run({"D:\\", "CREATEFBBS", "C:\\LISTS"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const std::vector<std::string> paths = downloadPathsIn(filesIn(scratch).at("SYSFILE.DAT"));
    ASSERT_EQ(paths.size(), 7u);
    DosboxRequest request{{{'D', scratch.host("d"), ""}}, {}, {}, {}};
    for (const std::string& path : paths) {
        ASSERT_TRUE(path.ends_with('\\')) << path;
        request.pathsToOpen.push_back({path.substr(0, path.size() - 1), true});
    }
    const DosboxAnswers answers = askDosbox(request, probe);
    ASSERT_EQ(answers.failure, "");
    for (std::size_t index = 0; index < paths.size(); ++index) {
        EXPECT_TRUE(answers.opened[index]) << paths[index] << " is not there in DOSBox";
    }
}

}  // namespace
}  // namespace tarvex::testing
