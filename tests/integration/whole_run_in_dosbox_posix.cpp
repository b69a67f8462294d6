// DOSBox as the judge of a whole run: one configuration file of the
// emulator, with a mount line (with -label) and imgmount lines of a CD image
// made here (an ISO file and a CUE sheet), names the drives both for tarvex
// (TARVEX_DOSBOX_CONF) and for DOSBox. After a scan with LABEL, COPYFBBS and CREATEFBBS of each drive, a
// TIC import and a PURGE after a directory is removed, DOS inside DOSBox
// opens every download path and every file-list path of the database, and
// lists the entries and the labels that tarvex wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "support/dosbox_runner_posix.h"
#include "support/installed_tools.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

const std::string probe = TARVEX_DOSBOX_PROBE;
constexpr std::size_t recordSize = 640;
constexpr std::size_t nameOffset = 0;
constexpr std::size_t nameWidth = 70;
constexpr std::size_t downloadPathOffset = 112;
constexpr std::size_t downloadPathWidth = 40;
constexpr std::size_t fileListPathOffset = 152;
constexpr std::size_t fileListPathWidth = 50;

// Long names, blanks, dots and a case twin; FILES.BBS in some directories,
// so that COPYFBBS copies and CREATEFBBS makes.
const char* const directoryFiles[] = {
    "d/Documentation Files/readme first.txt",
    "d/Documentation Files/FILES.BBS",
    "d/My Games/doom.zip",
    "d/UTILS/a.zip",
    "d/utils/b.zip",
    "d/Long Directory Name/Sub Dir Two/x.txt",
    "d/Long Directory Name/Sub Dir Two/FILES.BBS",
    "d/version.1.2.3/y.zip",
    "d/FidoFilesArea/nodelist/NODELIST.ZIP",
};

const char* const imageFiles[] = {
    "tree/GAMES/DOOM.ZIP",
    "tree/GAMES/FILES.BBS",
    "tree/UTIL/TOOL.ZIP",
};

struct Area {
    std::string name;
    std::string downloadPath;
    std::string fileListPath;
};

std::vector<Area> areasIn(const std::string& file) {
    std::vector<Area> areas;
    for (std::size_t index = 0; index < file.size() / recordSize; ++index) {
        const std::string record = recordAt(file, index);
        areas.push_back({textAt(record, nameOffset, nameWidth), textAt(record, downloadPathOffset, downloadPathWidth),
                         textAt(record, fileListPathOffset, fileListPathWidth)});
    }
    return areas;
}

// A DOS name as an area name shows it: its first letter upper-case, the
// rest lower-case.
std::string titled(const std::string& name) {
    std::string text = name;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        if (at == 0 && letter >= 'a' && letter <= 'z') text[at] = static_cast<char>(letter - 'a' + 'A');
        if (at > 0 && letter >= 'A' && letter <= 'Z') text[at] = static_cast<char>(letter - 'A' + 'a');
    }
    return text;
}

// The area that a scan with LABEL makes of each directory holding a file,
// as DOSBox lists the drive: the label (without the dot the label search
// puts after its eighth character) and the directories of the path.
std::vector<Area> scannedAreasOf(const DriveListing& listing) {
    std::set<std::string> directories;
    for (const std::string& path : listing.paths) {
        const bool isDirectory = std::any_of(listing.paths.begin(), listing.paths.end(), [&](const std::string& other) {
            return other.starts_with(path + "\\");
        });
        if (!isDirectory) directories.insert(path.substr(0, path.rfind('\\')));
    }
    std::string label = listing.label.value_or("");
    if (label.size() > 8 && label[8] == '.') label.erase(8, 1);
    std::vector<Area> areas;
    for (const std::string& directory : directories) {
        std::string name = titled(label);
        for (std::size_t at = 3; at < directory.size();) {
            const std::size_t end = std::min(directory.find('\\', at), directory.size());
            name += " " + titled(directory.substr(at, end - at));
            at = end + 1;
        }
        areas.push_back({name, directory + "\\", ""});
    }
    return areas;
}

// The image cd.iso of a tree of 8.3 names, labelled SHAREWARE4 (which DOS
// shows as SHAREWAR.E4), and the CUE sheet cd.cue of it.
std::string masteredImage(const Scratch& scratch) {
    for (const char* file : imageFiles) scratch.write(file, "x");
    scratch.write("tree/GAMES/FILES.BBS", "DOOM.ZIP  Doom\r\n");
    const std::string iso = scratch.host("cd.iso");
    const std::string command = "xorriso -as mkisofs -quiet -V SHAREWARE4 -o '" + iso + "' '" + scratch.host("tree") +
                                "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "mastering failed: " << command;
    scratch.write("cd.cue", "FILE \"cd.iso\" BINARY\r\n  TRACK 01 MODE1/2048\r\n    INDEX 01 00:00:00\r\n");
    return iso;
}

TEST(WholeRunInDosbox, EveryPathTheDatabaseHoldsOpensInDosboxWithTheSameConfiguration) {
    const std::string unavailable = dosboxUnavailable(probe);
    if (!unavailable.empty()) GTEST_SKIP() << "Not checked against DOSBox: " << unavailable;
    if (!installed("xorriso")) {
        GTEST_SKIP() << "Not checked against DOSBox: xorriso is not installed (it masters the CD image)";
    }
    Scratch scratch;
    for (const char* file : directoryFiles) scratch.write(file, "x");
    const std::string iso = masteredImage(scratch);
    scratch.makeDirs("c/LISTS");
    scratch.makeDirs("c/MADE");
    const std::string configuration = scratch.host("dosbox.conf");
    scratch.write("dosbox.conf", "[autoexec]\r\nmount c " + scratch.host("c") + "\r\nmount d " + scratch.host("d") +
                                     " -label bbsfiles\r\nimgmount e " + iso + " -t iso\r\nimgmount f " +
                                     scratch.host("cd.cue") + " -t iso\r\n");
    scratch.setEnv("TARVEX_DOSBOX_CONF", configuration);

    for (const std::string drive : {"D:\\", "E:\\", "F:\\"}) {
        const RunResult scan = scratch.run({drive, "LABEL", "COPYFBBS", "C:\\LISTS", "CREATEFBBS", "C:\\MADE", "-Q"});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
    }
    // A directory made after the scan, and two that have their areas, one
    // by the alias of a case twin in lower case.
    scratch.write("d/Incoming Files/new.zip", "x");
    scratch.write("c/WORK/TIC.CFG",
                  "AREA D:\\INCOMI~1 INCOMING\r\nAREA d:\\utils~1 TWIN\r\nAREA D:\\FIDOFI~1\\NODELIST\\ NODES\r\n");
    const RunResult tic = scratch.run({"TIC", "C:\\WORK\\TIC.CFG", "-Q"});
    ASSERT_EQ(tic.exitCode, 0) << tic.err;
    EXPECT_EQ(tic.err, " * D:\\INCOMI~1\\ holds an alias (for Incoming Files in " + scratch.host("d") +
                           "): it follows the order in which the host lists that directory; rename the entry there "
                           "to an 8.3 name to make the path stable\r\n");
    scratch.remove("d/My Games");
    const RunResult purge = scratch.run({"D:\\", "PURGE", "-Q"});
    ASSERT_EQ(purge.exitCode, 0) << purge.err;
    EXPECT_EQ(purge.err, "");

    const std::vector<Area> areas = areasIn(filesIn(scratch).at("SYSFILE.DAT"));
    DosboxRequest request{{}, {'C', 'D', 'E', 'F'}, {}, {}, {configuration}};
    for (const Area& area : areas) {
        ASSERT_TRUE(area.downloadPath.ends_with('\\')) << area.downloadPath;
        request.pathsToOpen.push_back({area.downloadPath.substr(0, area.downloadPath.size() - 1), true});
        if (!area.fileListPath.empty()) request.pathsToOpen.push_back({area.fileListPath, false});
    }
    const DosboxAnswers answers = askDosbox(request, probe);
    ASSERT_EQ(answers.failure, "");
    for (std::size_t index = 0; index < request.pathsToOpen.size(); ++index) {
        EXPECT_TRUE(answers.opened[index]) << request.pathsToOpen[index].dosPath << " is not there in DOSBox";
    }
    ASSERT_EQ(answers.listings.size(), 4u);
    EXPECT_EQ(answers.listings[1].label, "BBSFILES");
    EXPECT_EQ(answers.listings[2].label, "SHAREWAR.E4");
    EXPECT_EQ(answers.listings[3].label, "SHAREWAR.E4");

    // The scanned areas, by name and download path, are those DOSBox's
    // listing makes: every directory with a file, named by the label and
    // the names DOSBox shows; the TIC area comes last.
    std::vector<Area> expected = scannedAreasOf(answers.listings[1]);
    std::erase_if(expected, [](const Area& area) { return area.downloadPath == "D:\\INCOMI~1\\"; });
    for (const std::size_t drive : {2u, 3u}) {
        const std::vector<Area> onImage = scannedAreasOf(answers.listings[drive]);
        ASSERT_EQ(onImage.size(), 2u) << drive;
        expected.insert(expected.end(), onImage.begin(), onImage.end());
    }
    expected.push_back({"Incomi~1 ", "D:\\INCOMI~1\\", ""});
    ASSERT_EQ(areas.size(), expected.size());
    for (std::size_t index = 0; index < areas.size(); ++index) {
        EXPECT_EQ(areas[index].name, expected[index].name) << index;
        EXPECT_EQ(areas[index].downloadPath, expected[index].downloadPath) << index;
    }
}

// DOSBox 0.74-3 mounts nothing from an imgmount line with -label: it
// answers "The image must be on a host or local drive.". tarvex reads the
// same configuration to the same drives: it names the line, and the drive
// is not there for it either, so no area can point into a drive the BBS
// does not have.
TEST(WholeRunInDosbox, AnImageLineWithALabelMountsNothingInEither) {
    const std::string unavailable = dosboxUnavailable(probe);
    if (!unavailable.empty()) GTEST_SKIP() << "Not checked against DOSBox: " << unavailable;
    if (!installed("xorriso")) {
        GTEST_SKIP() << "Not checked against DOSBox: xorriso is not installed (it masters the CD image)";
    }
    Scratch scratch;
    const std::string iso = masteredImage(scratch);
    const std::string configuration = scratch.host("dosbox.conf");
    scratch.write("dosbox.conf", "[autoexec]\r\nmount c " + scratch.host("c") + "\r\nimgmount g " + iso +
                                     " -t iso -label cdlabel\r\n");
    scratch.setEnv("TARVEX_DOSBOX_CONF", configuration);
    const RunResult scan = scratch.run({"G:\\", "LABEL", "-Q"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_EQ(scan.err, " * " + configuration +
                            " line 3 passed over: DOSBox mounts no image from a line with -label; the drive stays "
                            "unmounted\r\n * No scan, drive G: is not there; set TARVEX_DRIVE_G to its host "
                            "directory (G:)\r\n * No SysFile.Dat in the system directory, a new database is "
                            "started (C:\\BBS\\)\r\n");
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), "");

    const DosboxAnswers answers = askDosbox({{}, {}, {{"G:\\", true}}, {}, {configuration}}, probe);
    ASSERT_EQ(answers.failure, "");
    ASSERT_EQ(answers.opened.size(), 1u);
    EXPECT_FALSE(answers.opened[0]) << "DOSBox mounted G: from the imgmount line with -label";
}

}  // namespace
}  // namespace tarvex::testing
