/*
 * Runs the same small job three times, with its settings, TIC file and descriptions ended by CR
 * LF, LF or bare CR, and requires the same outcome each time. One helper writes the files and
 * returns the run's result together with the database it made. The CR LF run is checked against
 * records spelled out in the test and then serves as the reference that the other two must equal.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/new_area_fields.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

// `lines`, each followed by `lineEnd`.
std::string withLineEnd(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string text;
    for (const std::string& line : lines) text += line + lineEnd;
    return text;
}

struct TextFilesRun {
    RunResult result;
    std::string areas;  // SysFile.Dat
};

// tarvex.cfg, a TIC file and a Descript.Ion written with `lineEnd`, read
// by one run that imports and scans.
TextFilesRun runWithLineEnd(const std::string& lineEnd) {
    Scratch scratch;
    scratch.addDrive('D', "d");
    // The UPLOAD line below names this directory; an UPLOAD that does not exist would end the run
    // with exit code 1.
    scratch.makeDirs("c/UP");
    scratch.write("c/TARVEX/tarvex.cfg",
                  withLineEnd({"; defaults of new areas", "LEV 64", "LEVUP 32", "LEVDOWN 48", "FLAG FK",
                               "UPLOAD C:\\UP"},
                              lineEnd));
    scratch.write("c/WORK/TIC.CFG", withLineEnd({"; areas", "AREA D:\\ONE T1", "AREA D:\\TWO T2 two"}, lineEnd));
    // This list keeps CR LF in every run, so it is not part of what varies; it gives the scan a
    // directory to make an area from.
    scratch.write("d/GAMES/FILES.BBS", "DOOM.ZIP\r\n");
    scratch.write("d/DESCRIPT.ION", withLineEnd({"other Others", "games Games and demos"}, lineEnd));
    TextFilesRun run{scratch.run({"D:\\", "TIC", "TIC.CFG", "-Q"}), ""};
    run.areas = filesIn(scratch).at("SYSFILE.DAT");
    return run;
}

TEST(LineEnds, LfCrAndCrLfGiveTheSameSettingsAreasAndNames) {
    const TextFilesRun dos = runWithLineEnd("\r\n");
    ASSERT_EQ(dos.result.exitCode, 0) << dos.result.err;
    const auto area = [](int number, const std::string& name, const std::string& path, const std::string& tag) {
        return areaRecord({.name = name,
                           .number = number,
                           .uploadPath = "C:\\UP\\",
                           .downloadPath = path,
                           .attributes = 0x05,
                           .accessLevel = 64,
                           .downloadLevel = 32,
                           .uploadLevel = 48,
                           .ticTag = tag});
    };
    // The import's areas come first and the scan goes on with number 3. The word after T2 leaves
    // no trace in its record, and the third name comes from the description of "games", matched to
    // GAMES despite the case.
    EXPECT_EQ(dos.areas, areaFile({area(1, "One ", "D:\\ONE\\", "T1"), area(2, "Two ", "D:\\TWO\\", "T2"),
                                   area(3, "Games and demos", "D:\\GAMES\\", "")}));
    for (const std::string lineEnd : {"\n", "\r"}) {
        SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR");
        const TextFilesRun other = runWithLineEnd(lineEnd);
        EXPECT_EQ(other.result.exitCode, 0);
        EXPECT_EQ(other.result.out, dos.result.out);
        EXPECT_EQ(other.result.err, dos.result.err);
        EXPECT_EQ(other.areas, dos.areas);
    }
}

}  // namespace
}  // namespace tarvex::testing
