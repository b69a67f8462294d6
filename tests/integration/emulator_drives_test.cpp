// The drives of the DOS emulator's configuration (TARVEX_DOSBOX_CONF): its
// mount lines give the drives and the labels the emulator shows, what
// TARVEX_DRIVE_x sets wins for its drive, and every line that cannot be
// taken is named on standard error with its file and line.
#include <gtest/gtest.h>

#include <string>

#include "support/creation_output.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"

namespace tarvex::testing {
namespace {

TEST(EmulatorDrives, MountLinesGiveTheDrivesAndLabelsAndWhatCannotBeTakenIsNamed) {
    SKIP_ON_WINDOWS("Windows has drives of its own");
    Scratch scratch;
    scratch.write("emulator/cd/GAMES/FILES.BBS", "");
    scratch.write("elsewhere/UTIL/FILES.BBS", "");
    const std::string conf = scratch.host("emulator/dosbox.conf");
    scratch.write("emulator/dosbox.conf", "[autoexec]\r\n"
                                          "mount d cd -t cdrom -label Shareware3\r\n"
                                          "imgmount e share3.iso -t iso\r\n"
                                          "mount f /no/such/dir\r\n"
                                          "mount g\r\n"
                                          "mount e " + scratch.host("elsewhere") + "\r\n"
                                          "mount d /srv/again\r\n");
    const RunResult result = scratch.run({"D:\\", "LABEL"}, {.extraEnv = {{"TARVEX_DOSBOX_CONF", conf}}});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from D:\r\n" +
                              newAreaListing({{1, "Shareware3 Games"}}) + " * Total of 1 new Areas.\r\n");
    EXPECT_EQ(result.err, crlf({" * " + conf + " line 3: drive E: mounts the CD image " +
                                    scratch.host("emulator/share3.iso") + ", which is no file",
                                " * " + conf + " line 4: drive F: mounts /no/such/dir, which is no directory",
                                " * " + conf + " line 5 passed over: not a drive letter and one path",
                                " * " + conf + " line 6 passed over: drive E: is already mounted by line 3",
                                " * " + conf + " line 7 passed over: drive D: is already mounted by line 2",
                                " * " + conf + ": relative mount paths are taken from " + scratch.host("emulator") +
                                    ", the directory of the file",
                                " * No SysFile.Dat in the system directory, a new database is started (C:\\BBS\\)"}));
}

// A drive that TARVEX_DRIVE_x sets is taken from there, and its label from
// the file system or TARVEX_LABEL_x; a directory mounted without -label
// shows the emulator's D_DRIVE.
TEST(EmulatorDrives, TheEnvironmentWinsForItsDrive) {
    SKIP_ON_WINDOWS("Windows has drives of its own");
    Scratch scratch;
    // D is defined twice, here and in the configuration, with different directories below it. The
    // area name tells which tree was read: Games from this one, Elsewhere from the other.
    scratch.addDrive('D', "d");
    scratch.setLabel('D', "CDROM");
    scratch.write("d/GAMES/FILES.BBS", "");
    scratch.write("emulator/other/ELSEWHERE/FILES.BBS", "");
    scratch.write("emulator/e/UTIL/FILES.BBS", "");
    const std::string conf = scratch.host("emulator/dosbox.conf");
    // Both paths are absolute, so no note on relative paths is due. The lines end in LF alone,
    // where the test above uses CR LF.
    scratch.write("emulator/dosbox.conf", "[autoexec]\nmount d " + scratch.host("emulator/other") + "\nmount e " +
                                              scratch.host("emulator/e") + "\n");
    const RunOptions options{.extraEnv = {{"TARVEX_DOSBOX_CONF", conf}}};

    const RunResult fromEnvironment = scratch.run({"D:\\", "LABEL"}, options);
    ASSERT_EQ(fromEnvironment.exitCode, 0) << fromEnvironment.err;
    EXPECT_EQ(fromEnvironment.out, bannerBytes() + " * Creating new areas from D:\r\n" +
                                       newAreaListing({{1, "Cdrom Games"}}) + " * Total of 1 new Areas.\r\n");
    // This run needs the database that the first one left: area 1 is rebuilt and the new area gets
    // number 2.
    const RunResult fromTheFile = scratch.run({"E:\\", "LABEL"}, options);
    ASSERT_EQ(fromTheFile.exitCode, 0) << fromTheFile.err;
    // The file's line for D, overruled by the environment, is not reported as a duplicate.
    EXPECT_EQ(fromTheFile.err, "");
    EXPECT_EQ(fromTheFile.out, bannerBytes() + rebuildOutput({{1, "Cdrom Games"}}) +
                                   " * Creating new areas from E:\r\n" + newAreaListing({{2, "E_Drive Util"}}) +
                                   " * Total of 1 new Areas.\r\n");
}

}  // namespace
}  // namespace tarvex::testing
