/*
 * Feeds small configuration texts to readEmulatorConfig and checks what it collects. A text goes
 * in with a directory for relative paths and a home directory; mounts come out in the order of
 * their lines, and a mount line that cannot be taken becomes a problem with its line number. Both
 * lists live in the EmulatorConfig that the caller passes, so several calls can fill the same one.
 * labelOfMount then gives the volume label of a mount.
 */
#include "platform/emulator_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvex {
namespace {

// Relative host paths are joined to the second argument and a leading ~ becomes the third, hence
// /etc/dosbox/lists and /home/sysop/cd below.
EmulatorConfig configOf(const std::string& text) {
    EmulatorConfig config;
    readEmulatorConfig(text, "/etc/dosbox", "/home/sysop", config);
    return config;
}

TEST(EmulatorConfig, TheMountsOfTheAutoexecSection) {
    const EmulatorConfig config = configOf(
        "[sdl]\n"
        "mount x /not/autoexec\n"
        "[autoexec]\r\n"
        "# the BBS\n"
        "% also a comment: mount y /nowhere\n"
        "MOUNT c /srv/bbs\r\n"
        "mount -label Shareware3 D: \"/srv/cd rom\" -T CDROM\n"
        "imgmount e ~/cd/SHARE3.ISO -t iso -fs iso\n"
        "mount f lists -freesize 100\n"
        "c:\n"
        "bbs.exe\n");
    EXPECT_TRUE(config.problems.empty());
    // The mount of x stands before [autoexec] and that of y in a comment, so neither counts; c:
    // and bbs.exe are passed over without a problem.
    ASSERT_EQ(config.mounts.size(), 4u);
    const EmulatorMount& c = config.mounts[0];
    EXPECT_EQ(c.drive, 'C');
    EXPECT_EQ(c.kind, MountKind::directory);
    EXPECT_EQ(c.hostPath, "/srv/bbs");
    // Lines count from 1 over the whole text, other sections and comments included.
    EXPECT_EQ(c.line, 6);
    const EmulatorMount& d = config.mounts[1];
    EXPECT_EQ(d.drive, 'D');
    EXPECT_EQ(d.kind, MountKind::cdrom);
    EXPECT_EQ(d.hostPath, "/srv/cd rom");
    EXPECT_TRUE(d.labelGiven);
    EXPECT_EQ(d.label, "Shareware3");
    const EmulatorMount& e = config.mounts[2];
    EXPECT_EQ(e.kind, MountKind::image);
    EXPECT_EQ(e.hostPath, "/home/sysop/cd/SHARE3.ISO");
    const EmulatorMount& f = config.mounts[3];
    EXPECT_EQ(f.hostPath, "/etc/dosbox/lists");
    EXPECT_TRUE(f.relativePath);
}

TEST(EmulatorConfig, LinesItCannotTakeAreNamedWithTheirLineAndTheFirstMountOfADriveStands) {
    const EmulatorConfig config = configOf(
        "[autoexec]\n"
        "mount c /srv/bbs\n"
        "mount c /srv/other\n"
        "mount -u c\n"
        "mount c /srv/third\n"
        "mount d /srv/cd -t network\n"
        "mount e /srv/e -readonly\n"
        "mount 1 /srv/one\n"
        "mount g\n"
        "imgmount h /srv/disk.img -t hdd -fs fat\n"
        "mount i /srv/i -label\n"
        "imgmount j /srv/cd.iso -t iso -label cdlabel\n");
    ASSERT_EQ(config.mounts.size(), 1u);
    EXPECT_EQ(config.mounts[0].hostPath, "/srv/third");
    const std::vector<int> lines = {3, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_EQ(config.problems.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(config.problems[i].line, lines[i]) << i;
    EXPECT_EQ(config.problems[0].what, "drive C: is already mounted by line 2");
    EXPECT_EQ(config.problems[7].what, "DOSBox mounts no image from a line with -label; the drive stays unmounted");
}

TEST(EmulatorConfig, SeveralFilesAddUp) {
    EmulatorConfig config;
    readEmulatorConfig("[autoexec]\nmount c /srv/bbs\n", "/a", "/home/sysop", config);
    readEmulatorConfig("[autoexec]\nmount d cd\nmount c /srv/again\n", "/b", "/home/sysop", config);
    ASSERT_EQ(config.mounts.size(), 2u);
    EXPECT_EQ(config.mounts[1].hostPath, "/b/cd");
    // Line numbers start again with the second text, and the C: of the first text still holds the
    // drive.
    ASSERT_EQ(config.problems.size(), 1u);
    EXPECT_EQ(config.problems[0].line, 3);
}

TEST(EmulatorConfig, TheLabelOfEachKindOfMount) {
    struct LabelCase {
        MountKind kind;
        bool labelGiven;
        const char* label;
        const char* shown;
    };
    const std::vector<LabelCase> cases = {{MountKind::directory, false, "", "D_DRIVE"},
                                          {MountKind::directory, true, "Share.Ware3", "SHARE.WARE3"},
                                          {MountKind::cdrom, false, "", ""},
                                          {MountKind::cdrom, true, "Share.Ware3", "Share.Ware3"},
                                          {MountKind::image, false, "", ""}};
    // Without a label a directory shows its drive letter and _DRIVE; a given one is upper-cased. A
    // CD-ROM keeps the case as typed and has no default.
    for (const LabelCase& labelCase : cases) {
        EmulatorMount mount;
        mount.drive = 'D';
        mount.kind = labelCase.kind;
        mount.labelGiven = labelCase.labelGiven;
        mount.label = labelCase.label;
        EXPECT_EQ(labelOfMount(mount), labelCase.shown) << labelCase.label;
    }
}

}  // namespace
}  // namespace tarvex
