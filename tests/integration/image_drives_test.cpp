// CD images as drives: TARVEX_DRIVE_x naming an image (an ISO file, a CUE
// sheet with its data file) or an imgmount line of the emulator's
// configuration. A run over an image makes what the same run over the same
// tree in a host directory makes, with the image's label; PURGE asks the
// image; nothing is written to it; a damaged image names itself and its
// damage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/creation_output.h"
#include "support/installed_tools.h"
#include "support/scratch.h"
#include "support/stopped_run.h"
#include "support/skip_on_windows.h"

namespace tarvex::testing {
namespace {

// Longer than eight characters: DOS shows it as SHAREWAR.E4.
constexpr const char* imageLabel = "SHAREWARE4";

#define SKIP_WITHOUT_MASTERING()                                                                         \
    do {                                                                                                 \
        SKIP_ON_WINDOWS("Windows mounts images itself");                                                 \
        if (masteringCommand().empty()) GTEST_SKIP() << "neither xorriso nor genisoimage is installed"; \
    } while (false)

// A list long enough to be copied in several blocks.
std::string longList() {
    std::string list;
    for (int number = 0; number < 4000; ++number) {
        list += "FILE" + std::to_string(1000 + number) + ".ZIP  Shareware number " + std::to_string(number) + "\r\n";
    }
    return list;
}

// The tree under `directory`, in names that an image mastered at level 1
// shows as they are.
void writeTree(const Scratch& scratch, const std::string& directory, bool withUtil = true) {
    scratch.write(directory + "/DESCRIPT.ION", "GAMES Games for DOS\r\nUTIL Utilities\r\n");
    scratch.write(directory + "/GAMES/FILES.BBS", longList());
    scratch.write(directory + "/GAMES/DOOM.ZIP", "doom");
    if (!withUtil) return;
    scratch.write(directory + "/UTIL/TOOL.ZIP", "tool");
    scratch.write(directory + "/UTIL/ARJ.EXE", "arj");
}

std::string master(const Scratch& scratch, const std::string& tree, const std::string& image) {
    const std::string command = masteringCommand() + " -quiet -V " + imageLabel + " -o '" + scratch.host(image) +
                                "' '" + scratch.host(tree) + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "mastering failed: " << command;
    return scratch.host(image);
}

// Everything a run leaves: its output and the files it writes.
struct Outcome {
    RunResult result;
    std::map<std::string, std::string> files;
};

Outcome scanWithLists(Scratch& scratch, const RunOptions& options) {
    scratch.makeDirs("c/LISTS");
    scratch.makeDirs("c/MADE");
    Outcome outcome{scratch.run({"D:\\", "LABEL", "COPYFBBS", "C:\\LISTS", "CREATEFBBS", "C:\\MADE"}, options), {}};
    for (const std::string directory : {"c/BBS", "c/LISTS", "c/MADE"}) {
        for (const std::string& name : scratch.list(directory)) {
            outcome.files[directory + "/" + name] = scratch.read(directory + "/" + name);
        }
    }
    return outcome;
}

// How drive D: is made the image at `image` (relative to the scratch root).
enum class ImageForm { isoFile, cueSheet, imgmountLine };

RunOptions optionsFor(Scratch& scratch, ImageForm form, const std::string& image) {
    const std::string iso = master(scratch, "tree", image);
    switch (form) {
        case ImageForm::isoFile:
            return {.extraEnv = {{"TARVEX_DRIVE_D", iso}}};
        case ImageForm::cueSheet:
            scratch.write("cd.cue", "FILE \"" + image + "\" BINARY\r\n  TRACK 01 MODE1/2048\r\n    INDEX 01 00:00:00\r\n");
            return {.extraEnv = {{"TARVEX_DRIVE_D", scratch.host("cd.cue")}}};
        case ImageForm::imgmountLine:
            scratch.write("dosbox.conf", "[autoexec]\r\nimgmount d " + iso + " -t iso\r\n");
            return {.extraEnv = {{"TARVEX_DOSBOX_CONF", scratch.host("dosbox.conf")}}};
    }
    return {};
}

TEST(ImageDrives, AScanOfAnImageMakesWhatTheSameTreeInADirectoryMakes) {
    SKIP_WITHOUT_MASTERING();
    Scratch directoryRun;
    writeTree(directoryRun, "d");
    directoryRun.addDrive('D', "d");
    directoryRun.setLabel('D', imageLabel);
    const Outcome expected = scanWithLists(directoryRun, {});
    ASSERT_EQ(expected.result.exitCode, 0) << expected.result.err;
    ASSERT_EQ(expected.files.size(), 5u);  // the database, its index, the copy of GAMES's list, the lists made for D:\ and UTIL

    for (const ImageForm form : {ImageForm::isoFile, ImageForm::cueSheet, ImageForm::imgmountLine}) {
        Scratch imageRun;
        writeTree(imageRun, "tree");
        const Outcome outcome = scanWithLists(imageRun, optionsFor(imageRun, form, "cd.iso"));
        const int row = static_cast<int>(form);
        EXPECT_EQ(outcome.result.exitCode, 0) << row;
        EXPECT_EQ(outcome.result.out, expected.result.out) << row;
        EXPECT_EQ(outcome.result.err, expected.result.err) << row;
        EXPECT_EQ(outcome.files, expected.files) << row;
    }
}

// A PURGE over images does what the same PURGE over directories does: an
// area whose directory the image lacks goes, and the areas of a drive whose
// image (here that of an imgmount line) is missing are kept as those of a
// missing host directory are.
struct PurgeOutcome {
    Outcome outcome;
    std::string missingImage;  // the image run's
};

PurgeOutcome purgeRun(bool images) {
    Scratch scratch;
    writeTree(scratch, "one");
    writeTree(scratch, "two", false);
    const std::string one = images ? master(scratch, "one", "one.iso") : scratch.host("one");
    const std::string two = images ? master(scratch, "two", "two.iso") : scratch.host("two");
    for (const char* drive : {"D:\\", "E:\\"}) {
        const RunResult scan = scratch.run({drive, "CREATEFBBS", "C:\\BBS", "-Q"},
                                           {.extraEnv = {{"TARVEX_DRIVE_D", one}, {"TARVEX_DRIVE_E", one}}});
        EXPECT_EQ(scan.exitCode, 0) << scan.err;
    }
    RunOptions purge{.extraEnv = {{"TARVEX_DRIVE_D", two}}};
    const std::string gone = scratch.host("gone.iso");
    scratch.write("dosbox.conf", "[autoexec]\r\nimgmount e " + gone + " -t iso\r\n");
    purge.extraEnv[images ? "TARVEX_DOSBOX_CONF" : "TARVEX_DRIVE_E"] = images ? scratch.host("dosbox.conf") : gone;
    PurgeOutcome result{{scratch.run({"D:\\", "PURGE"}, purge), {}}, gone};
    for (const std::string& name : scratch.list("c/BBS")) result.outcome.files[name] = scratch.read("c/BBS/" + name);
    return result;
}

TEST(ImageDrives, PurgeAsksTheImageAndKeepsTheAreasOfAMissingImage) {
    SKIP_WITHOUT_MASTERING();
    const Outcome expected = purgeRun(false).outcome;
    ASSERT_EQ(expected.result.exitCode, 0) << expected.result.err;
    const PurgeOutcome images = purgeRun(true);
    const std::string conf = images.missingImage.substr(0, images.missingImage.rfind('/')) + "/dosbox.conf";
    const std::string notThere = "drive E: is not there (mounted by " + conf + " line 2; " + images.missingImage +
                                 " cannot be read: No such file or directory); mend the image or the setting";
    EXPECT_EQ(images.outcome.result.exitCode, 0);
    EXPECT_EQ(images.outcome.result.out, expected.result.out);
    EXPECT_EQ(images.outcome.result.err,
              crlf({" * " + conf + " line 2: drive E: mounts the CD image " + images.missingImage + ", which is no file",
                    " * Areas kept: " + notThere}));
    EXPECT_EQ(images.outcome.files, expected.files);
}

std::string withoutAddress(const std::string& text) {
    return std::regex_replace(text, std::regex("(Runtime error [0-9]{3} at )[0-9A-F]{8}\\."), "$1XXXXXXXX.");
}

// The sector of the root directory, as the primary volume descriptor gives it.
unsigned rootSectorOf(const std::string& image) {
    constexpr std::size_t rootExtent = 16 * 2048 + 156 + 2;
    unsigned sector = 0;
    for (std::size_t byte = 0; byte < 4; ++byte) {
        sector |= static_cast<unsigned>(static_cast<unsigned char>(image[rootExtent + byte])) << (8 * byte);
    }
    return sector;
}

// A damaged image and a write to an image stop the run with a failure that
// names the image and what is wrong; the database stays as it was.
TEST(ImageDrives, ADamagedImageAndAWriteToAnImageStopTheRunAndSayWhy) {
    SKIP_WITHOUT_MASTERING();
    Scratch scratch;
    writeTree(scratch, "tree");
    const std::string iso = master(scratch, "tree", "cd.iso");
    const std::string whole = scratch.read("cd.iso");
    scratch.write("cut.iso", whole.substr(0, 17 * 2048));  // the volume descriptor, and no directory
    struct Case {
        std::string image;
        std::vector<std::string> arguments;
        int number;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"cut.iso", {"D:\\"}, 162,
         "tarvex could not list the directory D:\\ (host path " + scratch.host("cut.iso") + "): the CD image " +
             scratch.host("cut.iso") + " is damaged: the image is truncated: sector " +
             std::to_string(rootSectorOf(whole)) + " is past its end"},
        {"cd.iso", {"D:\\", "COPYFBBS", "D:\\UTIL"}, 150,
         "tarvex could not create D:\\UTIL\\FILES.1 (host path " + iso + "/UTIL/FILES.1): drive D: is the CD image " +
             iso + ", which is read-only"},
    };
    for (const Case& row : cases) {
        const RunResult result = scratch.run(row.arguments, {.extraEnv = {{"TARVEX_DRIVE_D", scratch.host(row.image)}}});
        EXPECT_EQ(result.exitCode, row.number) << row.image;
        EXPECT_EQ(withoutAddress(result.err), newDatabaseNotice() + "Runtime error " + std::to_string(row.number) +
                                                  " at XXXXXXXX.\r\n" + row.failure + "\r\n" + restoredLine)
            << row.image;
        EXPECT_FALSE(scratch.exists("c/BBS/SYSFILE.DAT")) << row.image;
    }
}

}  // namespace
}  // namespace tarvex::testing
