/*
 * Runs tarvex with doubtful settings from its configuration file, its command line and the
 * environment, and compares both output streams in full, so an extra, missing or reordered line
 * fails a test. Some mistakes end the run with exit code 1, others are passed over with a notice
 * and the run completes. One test also reads the settings of a new area, to see that rejected
 * values did not reach it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/new_area_fields.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"

namespace tarvex::testing {
namespace {

// A probable mistake of the run's settings: standard output stays what it
// always was, and standard error gets one line that names the value.
struct MistakeCase {
    const char* what;
    std::string configFile;  // tarvex.cfg, empty: none
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;  // after the banner
    std::string err;
};

TEST(MistakeNotices, NameTheValueAndWhereItCameFrom) {
    // Shared by the first two cases, which both have UPLOAD on their third line: one after a
    // comment and a LEV line, the other after two blank lines, so those lines must be counted too.
    const std::string upload = " * The UPLOAD came from tarvex.cfg line 3 (C:\\TARVEX\\tarvex.cfg)\r\n";
    // Runs that end with 1 give no new-database notice. In the others, notices about tarvex.cfg
    // come before it and those about a missing TIC file after it. An UPLOAD from the command line
    // gets no line about its origin, so that case expects empty standard error.
    const MistakeCase cases[] = {
        {"an UPLOAD of tarvex.cfg that does not exist", "; defaults\r\nLEV 64\r\nUPLOAD C:\\NOSUCH\r\n", {"-"},
         1, " * Invalid UPLOAD (C:\\NOSUCH\\)\r\n", upload},
        {"the same, too long", "\r\n\r\nUPLOAD C:\\UP\\" + std::string(40, 'X') + "\r\n", {"-"}, 1,
         " * Too long UPLOAD (C:\\UP\\" + std::string(40, 'X') + "\\)\r\n", upload},
        {"an UPLOAD of the command line overrides the file's", "UPLOAD C:\\UP\r\n", {"-", "UPLOAD", "C:\\NOSUCH"}, 1,
         " * Invalid UPLOAD (C:\\NOSUCH\\)\r\n", ""},
        {"a later line of the file is the one named", "UPLOAD C:\\UP\r\nUPLOAD C:\\NOSUCH\r\n", {"-"}, 1,
         " * Invalid UPLOAD (C:\\NOSUCH\\)\r\n",
         " * The UPLOAD came from tarvex.cfg line 2 (C:\\TARVEX\\tarvex.cfg)\r\n"},
        {"values of tarvex.cfg that are passed over", "LEV 17\r\nlevup sysops\r\nFLAG F-z\r\nLEV 64 \r\n",
         {"-", "-Q"}, 0, "",
         " * Not a level for LEV in tarvex.cfg line 1, passed over (17)\r\n"
         " * Not a level for LEVUP in tarvex.cfg line 2, passed over (sysops)\r\n"
         " * Not FLAG letters: -z in tarvex.cfg line 3, passed over (F-z)\r\n"
         " * Not a level for LEV in tarvex.cfg line 4, passed over (64 )\r\n" +
             newDatabaseNotice()},
        {"a TIC file that is not there", "", {"TIC", "C:\\FIDO\\TIC.CF", "-Q"}, 0, "",
         newDatabaseNotice() +
             " * No TIC import, no such file (C:\\FIDO\\TIC.CF)\r\n"},
        {"a TIC path the shell has spoilt", "", {"TIC", "C:FIDOTIC.CFG", "-Q"}, 0, "",
         newDatabaseNotice() +
             " * No TIC import, no such file; the shell may have taken the backslashes; quote the path "
             "(C:FIDOTIC.CFG)\r\n"},
        {"a list directory the shell has spoilt", "", {"-", "COPYFBBS", "C:LISTS"}, 1,
         " * Invalid COPYFBBS (C:LISTS\\)\r\n",
         " * the shell may have taken the backslashes; quote the path (C:LISTS\\)\r\n"},
    };
    for (const MistakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        // The overlong UPLOAD must exist, so that its length (47 characters with the closing
        // backslash) is the only thing wrong with it. This also makes C:\UP, which two other cases
        // name as a valid UPLOAD before a bad one replaces it.
        scratch.makeDirs("c/UP/" + std::string(40, 'X'));
        scratch.makeDirs("c/FIDO");
        if (!c.configFile.empty()) scratch.write("c/TARVEX/tarvex.cfg", c.configFile);
        const RunResult result = scratch.run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, bannerBytes() + c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(MistakeNotices, PassedOverConfigValuesLeaveTheSettingsAsTheyWere) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    scratch.write("d/GAMES/FILES.BBS", "DOOM.ZIP\r\n");
    // The valid level comes first, so the 64 expected below shows that the rejected 17 did not
    // replace it.
    scratch.write("c/TARVEX/tarvex.cfg", "LEV 64\r\nLEV 17\r\nFLAG F-z\r\n");
    const RunResult result = scratch.run({"D:", "-Q"});
    EXPECT_EQ(result.exitCode, 0);
    const NewAreaSettings area = newAreaSettings(scratch);
    EXPECT_EQ(area.accessLevel, 64u);
    EXPECT_EQ(area.attributes, 0x01u);
}

TEST(MistakeNotices, DriveSettingsThatGiveNoDriveAreNamedAtTheStart) {
    SKIP_ON_WINDOWS("the drives are TARVEX_DRIVE_ settings");
    Scratch scratch;
    // Each drive fails in its own way: D has a relative path, E an absolute one that was not
    // created, and F is set but empty, which still earns a notice. No argument names these drives,
    // and the run ends with 0.
    scratch.setEnv("TARVEX_DRIVE_D", "cdrom");
    scratch.setEnv("TARVEX_DRIVE_E", scratch.host("nosuch"));
    scratch.setEnv("TARVEX_DRIVE_F", "");
    // An empty database is still a database: the run rebuilds it with 0 areas and gives no
    // new-database notice, which leaves only the drive notices on standard error.
    scratch.write("c/BBS/SysFile.Dat", "");
    const RunResult result = scratch.run({"-", "-Q"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, bannerBytes() + crlf({" * Creating back-up files...", " * Total of 0 Areas."}));
    EXPECT_EQ(result.err,
              " * Drive setting unusable: drive D: is not there (TARVEX_DRIVE_D=cdrom is no absolute host path); set "
              "it to one that begins with /\r\n"
              " * Drive setting unusable: drive E: is not there (TARVEX_DRIVE_E=" +
                  scratch.host("nosuch") +
                  " names no directory); set it to an existing directory\r\n"
                  " * Drive setting unusable: drive F: is not there (TARVEX_DRIVE_F is empty); set it to the drive's "
                  "host directory\r\n");
}

}  // namespace
}  // namespace tarvex::testing
